// The recogniser's word verdicts ("word=1:0.42 word=0:-2.10 ...") as marks on the phrase's words.
#pragma once

#include <QString>
#include <vector>

namespace termix::qt {

struct WordMark {
    QString text;  // as the phrase writes it where the words line up, else the recogniser's word
    bool heard = false;
};

// One mark per judged word. The phrase's own spelling is used when it has as many words, split
// at spaces, as the verdicts; otherwise (hyphens, stray punctuation) the recogniser's words.
// Malformed items are skipped; an empty phrase or verdict list gives no marks.
std::vector<WordMark> wordMarks(const QString& phrase, const QString& verdicts);

}  // namespace termix::qt
