// The English words whose negated form says the opposite ("do" and "don't", "can" and "can't"):
// a learner who drops or adds the negation says the phrase's opposite, the near miss that teaches
// most wrong. WordNet has no contractions, and the two differ by a phone or two of a short word.
#pragma once

#include <string>
#include <vector>

namespace termix::speechrec {

// word's partners (folded to lower case) across the negation: "don't" for "do", "do" for "don't",
// "can't" and "cannot" for "can"; empty for any other word. A partner counts only where the
// model's dictionary has it, so a word of the same spelling in another language finds none there.
std::vector<std::string> negationPartners(const std::string& word);

}  // namespace termix::speechrec
