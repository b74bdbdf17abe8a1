// The grammar's words of a phrase: letter case and punctuation folded.
#pragma once

#include <QString>
#include <string>
#include <vector>

namespace termix::speechrec {

// "Thank you, Mr. Smith!" -> {"thank", "you", "mr", "smith"}; hyphens split words, an
// apostrophe inside a word stays ("don't"). Words are UTF-8, lower case.
std::vector<std::string> phraseWords(const QString& phrase);
// One word folded the same way (for pronunciation lines); empty when nothing is left.
std::string foldWord(const QString& word);

}  // namespace termix::speechrec
