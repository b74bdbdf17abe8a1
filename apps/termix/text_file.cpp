// Reading outside text files as lines.
#include "text_file.h"

#include <QFileInfo>
#include <QStringDecoder>


namespace termix::host {

TextLines splitTextLines(const QByteArray& bytes) {
    TextLines out;
    QByteArray data = bytes;
    if (data.startsWith("\xEF\xBB\xBF")) data.remove(0, 3);
    qsizetype start = 0;
    int number = 0;
    auto addLine = [&](qsizetype end) {
        ++number;
        const QByteArray raw = data.mid(start, end - start);
        QStringDecoder decoder(QStringDecoder::Utf8);  // default: invalid input becomes U+FFFD
        QString line = decoder.decode(raw);
        if (decoder.hasError()) out.badLines.append(number);
        out.lines.append(line);
    };
    for (qsizetype i = 0; i < data.size(); ++i) {
        if (data[i] == '\n' || data[i] == '\r') {
            addLine(i);
            if (data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    if (start < data.size()) addLine(data.size());
    return out;
}

std::optional<TextLines> readTextLines(const QString& root, const QString& path, files::FileKind kind,
                                       QString* why) {
    const auto bytes = files::readFileIn(root, path, kind, why);
    if (!bytes) return std::nullopt;
    return splitTextLines(*bytes);
}

std::optional<TextLines> readTextLines(const QString& path) {
    return readTextLines(QFileInfo(path).absolutePath(), path);
}

QString quotedLine(const QString& line, int limit) {
    if (line.size() <= limit) return line;
    return line.left(limit) + QStringLiteral("… (%1 more characters)").arg(line.size() - limit);
}

}  // namespace termix::host
