// The weak forms of English function words that the model's dictionary lacks ("at" said [ət]):
// in running speech they are the usual ones, and a word aligned in its strong form only scores far
// below the loop when it was said right.
#pragma once

#include <string>
#include <vector>

namespace termix::speechrec {

// The weak pronunciations of word (folded to lower case) not to be found among pronunciations,
// when they hold the word's English strong form; empty for any other word, or one that has them.
std::vector<std::string> missingWeakForms(const std::string& word, const std::vector<std::string>& pronunciations);

}  // namespace termix::speechrec
