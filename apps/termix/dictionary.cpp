// The lesson's dictionary.
#include "dictionary.h"

#include <QFileInfo>

#include "text_file.h"

namespace termix::host {

std::optional<QString> lookUpWord(const QString& dictionaryFile, const QString& word) {
    const QString wanted = word.trimmed();
    if (wanted.isEmpty()) return std::nullopt;
    // The dictionary lies in the lesson folder itself.
    const auto text =
        readTextLines(QFileInfo(dictionaryFile).absolutePath(), dictionaryFile, files::FileKind::Dictionary);
    if (!text) return std::nullopt;
    for (const QString& line : text->lines) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab <= 0) continue;
        if (line.left(tab).trimmed().compare(wanted, Qt::CaseInsensitive) == 0) return line.mid(tab + 1);
    }
    return std::nullopt;
}

}  // namespace termix::host
