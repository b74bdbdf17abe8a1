// Weak forms of function words, in the en-us model's phone set.
#include "weak_forms.h"

#include <algorithm>
#include <string_view>

namespace termix::speechrec {

namespace {
struct WeakForm {
    std::string_view word, phones;
};
// Only reductions that every accent makes in running speech, vowel to schwa (AH) or dropped.
constexpr WeakForm kWeakForms[] = {
    {"at", "AH T"},       {"as", "AH Z"},        {"had", "HH AH D"}, {"have", "HH AH V"},  {"her", "ER"},
    {"his", "IH Z"},      {"do", "D AH"},        {"would", "W AH D"}, {"could", "K AH D"}, {"should", "SH AH D"},
    {"shall", "SH AH L"}, {"am", "AH M"},        {"there", "DH ER"},
};
}  // namespace

std::vector<std::string> missingWeakForms(const std::string& word, const std::vector<std::string>& pronunciations) {
    std::vector<std::string> missing;
    for (const WeakForm& w : kWeakForms)
        if (w.word == word && std::find(pronunciations.begin(), pronunciations.end(), w.phones) == pronunciations.end())
            missing.emplace_back(w.phones);
    return missing;
}

}  // namespace termix::speechrec
