// The competitor grammar: the active phrases with their near-miss variants, beside the lesson's
// other phrases, and reading which words of a phrase its best path said.
#pragma once

#include <string>
#include <vector>

struct fsg_model_s;
struct logmath_s;

namespace termix::speechrec {

// An active phrase and, at each of its word positions, the words that may be said in its place.
struct PhraseVariants {
    std::vector<std::string> words;
    std::vector<std::vector<std::string>> alternatives;  // one list per word (may be empty)
    // Per word, how many of its alternatives (the first) sound like it; the others are frequent
    // words of another sound.
    std::vector<std::size_t> soundAlike;
    // Per word, how many of those (the last of them) are its opposites ("right" for "left").
    std::vector<std::size_t> opposites;
};

// log10 probabilities (at most 0) of the grammar's arcs.
struct VariantCosts {
    double substitute = -8;    // another word that sounds alike in place of a phrase word, per word
    double substituteOther = -8;  // a frequent word of another sound in its place
    double opposite = -8;      // a word of the opposite meaning in its place
    double skip = -8;          // a phrase word left out, per word
    double otherPhrase = -30;  // one of the lesson's other phrases, once
};

// Each active phrase as a "sausage": a state per word boundary and, between two, the phrase word
// (no cost), each alternative (costs.substitute) and an empty arc (costs.skip); beside them each
// other phrase as one path (costs.otherPhrase). Silence may appear anywhere. The caller frees the
// result with fsg_model_free.
fsg_model_s* buildVariantGrammar(logmath_s* lmath, const std::vector<PhraseVariants>& active,
                                 const std::vector<std::vector<std::string>>& others, const VariantCosts& costs);

// For each word of phrase, whether path (the words of a best path through the phrase's variants,
// alternatives "(2)" folded) said it: the cheapest reading of path as the phrase with words
// changed or left out. A path longer than the phrase said none of it.
std::vector<bool> wordsSaid(const std::vector<std::string>& phrase, const std::vector<std::string>& path);

}  // namespace termix::speechrec
