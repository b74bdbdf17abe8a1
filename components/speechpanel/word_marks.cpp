// Reading the word verdicts of the recogniser's WordsJudged event.
#include "word_marks.h"

#include <QStringList>

namespace termix::qt {

// Turns the recogniser's verdicts into marks: items are parsed first, then take the phrase's
// spelling if the counts match.
std::vector<WordMark> wordMarks(const QString& phrase, const QString& verdicts) {
    std::vector<WordMark> marks;
    if (phrase.trimmed().isEmpty()) return marks;
    for (const QString& item : verdicts.split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype eq = item.lastIndexOf(u'=');
        if (eq <= 0 || eq + 1 >= item.size()) continue;
        // Only the character after the last "=" decides: "cat=1:0.42" is heard, "cat=0:-2.10" is
        // not.
        marks.push_back({item.left(eq), item[eq + 1] == u'1'});
    }
    const QStringList written = phrase.simplified().split(u' ');
    if (written.size() == qsizetype(marks.size()))
        for (size_t i = 0; i < marks.size(); ++i) marks[i].text = written[qsizetype(i)];
    return marks;
}

}  // namespace termix::qt
