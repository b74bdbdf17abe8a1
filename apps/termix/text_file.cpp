// Reading outside text files as lines.
#include "text_file.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <optional>

namespace termix::host {

namespace {

// The lines of text decoded whole; nullopt when it is not valid UTF-8, or holds a byte-order mark
// (which a decoder would drop at the start of each line): those are decoded line by line.
std::optional<TextLines> splitValidText(const QByteArray& data) {
    if (data.contains("\xEF\xBB\xBF")) return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(data);
    if (decoder.hasError()) return std::nullopt;
    TextLines out;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n' || text[i] == u'\r') {
            out.lines.append(text.mid(start, i - start));
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            start = i + 1;
        }
    }
    if (start < text.size()) out.lines.append(text.mid(start));
    return out;
}

}  // namespace

TextLines splitTextLines(const QByteArray& bytes) {
    QByteArray data = bytes;
    if (data.startsWith("\xEF\xBB\xBF")) data.remove(0, 3);
    // Most files are valid: one decoder for the whole file, not one a line.
    if (auto valid = splitValidText(data)) return std::move(*valid);
    TextLines out;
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
