// Pronunciations of a few words, read from a pronunciation dictionary in one pass.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace termix::speechrec {

// word -> its pronunciations in file order (the lines "word", "word(2)", ... of the dictionary),
// for each of words that the dictionary has; a word it lacks is absent. Lines are
// "headword phones [# comment]". nullopt: the file cannot be read.
using Pronunciations = std::map<std::string, std::vector<std::string>>;
// candidate (optional): asked of every other headword in the same pass; those it accepts go into
// candidates with their pronunciations too (the near-miss competitors are chosen from them).
struct CandidateScan {
    std::function<bool(std::string_view word)> wanted;
    Pronunciations* into = nullptr;
};
std::optional<Pronunciations> lookUpPronunciations(const std::string& dictionaryPath,
                                                   const std::vector<std::string>& words,
                                                   const CandidateScan& candidates = {});

}  // namespace termix::speechrec
