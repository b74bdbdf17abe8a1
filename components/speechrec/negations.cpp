// Affirmative and negated English auxiliaries, both ways.
#include "negations.h"

#include <string_view>

namespace termix::speechrec {

namespace {
// Finds a word's opposite across a negation by scanning one table of pairs and comparing both
// columns, so a pair is written once and works both ways.
struct Negation {
    std::string_view affirmative, negated;
};
constexpr Negation kNegations[] = {
    {"do", "don't"},      {"does", "doesn't"},   {"did", "didn't"},       {"is", "isn't"},
    {"are", "aren't"},    {"was", "wasn't"},     {"were", "weren't"},     {"can", "can't"},
    {"can", "cannot"},    {"could", "couldn't"}, {"will", "won't"},       {"would", "wouldn't"},
    {"should", "shouldn't"}, {"have", "haven't"}, {"has", "hasn't"},      {"had", "hadn't"},
    {"must", "mustn't"},  {"need", "needn't"},
};
}  // namespace

std::vector<std::string> negationPartners(const std::string& word) {
    std::vector<std::string> partners;
    // The scan goes on after a match because a word may stand in several rows: "can" yields
    // "can't", then "cannot".
    for (const Negation& n : kNegations) {
        if (n.affirmative == word) partners.emplace_back(n.negated);
        else if (n.negated == word) partners.emplace_back(n.affirmative);
    }
    return partners;
}

}  // namespace termix::speechrec
