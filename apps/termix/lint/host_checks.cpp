// Checks of the host's own lesson files: the dictionary.
#include <QFileInfo>

#include "lint/checks.h"
#include "text_file.h"

namespace termix::host {

// Reports the dictionary.tsv lines that lack a word before the first tab, as well as undecodable
// ones, and skips blank lines. A tab position of 0 (no word) or -1 (no tab) fails, while "cat", a
// tab and an entry gives 3 and passes. An unreadable file ends the check with one error.
void checkHostFiles(const LintLesson& lesson, Findings& findings) {
    const QString path = lesson.folder().dictionaryFile();
    if (!QFileInfo(path).isFile()) return;  // a lesson needs no dictionary
    const auto text = readTextLines(path);
    if (!text) {
        findings.error({QStringLiteral("dictionary.tsv"), 0}, QStringLiteral("dictionary.tsv cannot be read"));
        return;
    }
    for (int n : text->badLines) findings.warning({QStringLiteral("dictionary.tsv"), n}, QStringLiteral("not UTF-8; undecodable bytes replaced"));
    for (int i = 0; i < text->lines.size(); ++i) {
        const QString& line = text->lines[i];
        if (line.trimmed().isEmpty()) continue;
        if (line.indexOf(QLatin1Char('\t')) <= 0)
            findings.warning({QStringLiteral("dictionary.tsv"), i + 1},
                             QStringLiteral("no word and tab before the entry, so look-ups never find this line"));
    }
}

}  // namespace termix::host
