// Pronunciations of a few words, read from a pronunciation dictionary in one pass.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace termix::speechrec {

// word -> its pronunciations in file order (the lines "word", "word(2)", ... of the dictionary),
// for each of words that the dictionary has; a word it lacks is absent. Lines are
// "headword phones [# comment]". nullopt: the file cannot be read.
using Pronunciations = std::map<std::string, std::vector<std::string>>;
std::optional<Pronunciations> lookUpPronunciations(const std::string& dictionaryPath,
                                                   const std::vector<std::string>& words);

}  // namespace termix::speechrec
