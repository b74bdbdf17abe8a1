// Reading the syntax of phrase-list files: phrases and pronunciation lines, the first error by line.
#include <QList>
#include <QStringConverter>
#include <QStringDecoder>
#include <QStringList>

#include "phrase_list.h"
#include "phrase_words.h"

namespace termix::speechrec {

// Sorts the lines of a phrase list into phrases and pronunciations, stopping at the first bad
// line. Each line is decoded by itself, so an encoding error can be given its line number; blank
// and # lines are skipped but still counted. Words go through the same folding as phrases, so both
// meet under one spelling.
PhraseListParse parsePhraseList(const QByteArray& bytes) {
    PhraseListParse result;
    QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QByteArray data = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    const QList<QByteArray> lines = data.split('\n');
    PhraseList list;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int lineNo = int(i) + 1;
        QString line = decode.decode(lines[i]);
        if (decode.hasError()) return {std::nullopt, {lineNo, "not valid UTF-8"}};
        // Also removes the carriage return left by CRLF line ends.
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        // An equals sign anywhere makes the line a pronunciation, so a phrase cannot contain one.
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0) {
            if (phraseWords(line).empty()) return {std::nullopt, {lineNo, "a phrase without words"}};
            list.phrases.push_back(line);
            list.phraseLines.push_back(lineNo);
            continue;
        }
        const QString word = line.left(eq).trimmed();
        // Runs of blanks collapse: "d ow  n t" is stored as "D OW N T".
        const QStringList phones = line.mid(eq + 1).simplified().split(u' ', Qt::SkipEmptyParts);
        if (word.isEmpty() || word.contains(u' ') || foldWord(word).empty())
            return {std::nullopt, {lineNo, "a pronunciation needs one word before '='"}};
        if (phones.isEmpty()) return {std::nullopt, {lineNo, "a pronunciation needs phones after '='"}};
        list.pronunciations.push_back({foldWord(word), phones.join(u' ').toUpper().toStdString(), lineNo});
    }
    result.list = std::move(list);
    return result;
}

}  // namespace termix::speechrec
