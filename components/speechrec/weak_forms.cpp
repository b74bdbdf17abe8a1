// Weak forms of function words, in the en-us model's phone set.
#include "weak_forms.h"

#include <algorithm>
#include <string_view>

namespace termix::speechrec {

namespace {
struct WeakForm {
    std::string_view word, strong, weak;
};
// Only reductions that every accent makes in running speech, the vowel to schwa (AH) or dropped.
// The strong form must be the dictionary's: a word of the same spelling in another language's
// dictionary has other phones and gets nothing.
constexpr WeakForm kWeakForms[] = {
    {"at", "AE T", "AH T"},         {"as", "AE Z", "AH Z"},         {"had", "HH AE D", "HH AH D"},
    {"have", "HH AE V", "HH AH V"}, {"her", "HH ER", "ER"},         {"his", "HH IH Z", "IH Z"},
    {"do", "D UW", "D AH"},         {"would", "W UH D", "W AH D"},  {"could", "K UH D", "K AH D"},
    {"should", "SH UH D", "SH AH D"}, {"shall", "SH AE L", "SH AH L"}, {"am", "AE M", "AH M"},
    {"there", "DH EH R", "DH ER"},
};
}  // namespace

std::vector<std::string> missingWeakForms(const std::string& word, const std::vector<std::string>& pronunciations) {
    auto has = [&](std::string_view phones) {
        return std::find(pronunciations.begin(), pronunciations.end(), phones) != pronunciations.end();
    };
    std::vector<std::string> missing;
    for (const WeakForm& w : kWeakForms)
        if (w.word == word && has(w.strong) && !has(w.weak)) missing.emplace_back(w.weak);
    return missing;
}

}  // namespace termix::speechrec
