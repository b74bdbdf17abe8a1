// A language's proper names, from its spelling word list: they are kept out of the competitors
// of phrase words (a learner says "very", and a garbled "very" fits "Larry" as well as anything).
#pragma once

#include <string>
#include <unordered_set>

namespace termix::speechrec {

// The words that the list (one word a line, as the lists in /usr/share/dict are) has only with
// a capital first letter ("Larry", "Larry's"; not "Hank", which is also "hank"), in lower case as
// the pronunciation dictionaries spell them. Empty when the path is empty or cannot be read; at
// most kMaxWordListBytes of the file are read.
inline constexpr std::size_t kMaxWordListBytes = 16u << 20;
std::unordered_set<std::string> properNames(const std::string& wordListPath);

}  // namespace termix::speechrec
