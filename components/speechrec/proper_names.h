// A language's given names, kept out of the competitors of phrase words: a learner rarely says
// one in place of a phrase word, while a garbled "very" fits "Larry" as well as anything.
#pragma once

#include <string>
#include <unordered_set>

namespace termix::speechrec {

// The names of the names list (one a line, as /usr/share/dict/propernames; may be gzipped) that
// the spelling word list (one word a line, as /usr/share/dict/american-english) does not also have
// as a word in lower case ("Larry", not "Will" or "Frank"), in lower case as the pronunciation
// dictionaries spell them. Empty when either path is empty or cannot be read: without the word
// list a name could as well be a word. At most kMaxWordListBytes of each file are read.
inline constexpr std::size_t kMaxWordListBytes = 16u << 20;
std::unordered_set<std::string> properNames(const std::string& namesPath, const std::string& wordListPath);

}  // namespace termix::speechrec
