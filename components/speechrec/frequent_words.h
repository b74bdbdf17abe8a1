// The most frequent words of a language, from the statistical language model beside its dictionary.
#pragma once

#include <string>
#include <vector>

namespace termix::speechrec {

// The words of the language model (a "*.lm.bin" beside the dictionary that is not a phone model),
// the most likely unigram first, at most count of them; sentence marks and fillers left out.
// Empty when there is no such model or it cannot be read.
std::vector<std::string> frequentWords(const std::string& dictionaryPath, std::size_t count);

}  // namespace termix::speechrec
