// Building the near-miss competitor grammar with the FSG model API.
#include "variant_grammar.h"

#include <fsg_model.h>
#include <glist.h>

#include <algorithm>
#include <climits>

namespace termix::speechrec {

namespace {
// A plain probability, unlike the log10 costs, which are converted before they go on the arcs.
constexpr float kSilenceProbability = 0.005f;
}

fsg_model_s* buildVariantGrammar(logmath_s* lmath, const std::vector<PhraseVariants>& active,
                                 const std::vector<std::vector<std::string>>& others, const VariantCosts& costs) {
    // States 0 and 1 are the start and end that all phrases share, so a phrase of n words needs n
    // - 1 states of its own: three words add two, one word or an empty phrase none. The loops
    // below take the same number through next, so a change to one must be made to the other.
    int states = 2;
    for (const auto& p : active) states += int(std::max<std::size_t>(p.words.size(), 1) - 1);
    for (const auto& words : others) states += int(std::max<std::size_t>(words.size(), 1) - 1);
    fsg_model_t* fsg = fsg_model_init("termix-variants", lmath, 1.0f, states);
    fsg->start_state = 0;
    fsg->final_state = 1;
    int next = 2;
    const int32 substitute = logmath_log10_to_log(lmath, costs.substitute);
    const int32 substituteOther = logmath_log10_to_log(lmath, costs.substituteOther);
    const int32 opposite = logmath_log10_to_log(lmath, costs.opposite);
    const int32 skip = logmath_log10_to_log(lmath, costs.skip);
    const int32 other = logmath_log10_to_log(lmath, costs.otherPhrase);
    bool skips = false;
    for (const auto& p : active) {
        int from = 0;
        for (std::size_t i = 0; i < p.words.size(); ++i) {
            const int to = i + 1 == p.words.size() ? 1 : next++;
            fsg_model_trans_add(fsg, from, to, 0, fsg_model_word_add(fsg, p.words[i].c_str()));
            if (i < p.alternatives.size())
                for (std::size_t a = 0; a < p.alternatives[i].size(); ++a) {
                    const std::size_t alike = i < p.soundAlike.size() ? p.soundAlike[i] : p.alternatives[i].size();
                    const std::size_t opposites = i < p.opposites.size() ? std::min(p.opposites[i], alike) : 0;
                    // The alternatives lie in three runs: with 5 alike, 2 of them opposites,
                    // indices 0 to 2 cost substitute, 3 and 4 opposite, and 5 onwards
                    // substituteOther. Holding opposites to at most alike keeps the unsigned
                    // subtraction from wrapping.
                    const int32 cost = a < alike - opposites ? substitute : a < alike ? opposite : substituteOther;
                    fsg_model_trans_add(fsg, from, to, cost, fsg_model_word_add(fsg, p.alternatives[i][a].c_str()));
                }
            // A one-word phrase left out is silence, no near miss.
            if (p.words.size() > 1) {
                fsg_model_null_trans_add(fsg, from, to, skip);
                skips = true;
            }
            from = to;
        }
    }
    for (const auto& words : others) {
        int from = 0;
        for (std::size_t i = 0; i < words.size(); ++i) {
            const int to = i + 1 == words.size() ? 1 : next++;
            // Charged on the first word alone, so a long phrase costs no more to enter than a
            // short one.
            fsg_model_trans_add(fsg, from, to, i == 0 ? other : 0, fsg_model_word_add(fsg, words[i].c_str()));
            from = to;
        }
    }
    // Several words left out in a row: the search follows one empty arc at a time.
    if (skips) glist_free(fsg_model_null_trans_closure(fsg, nullptr));
    fsg_model_add_silence(fsg, "<sil>", -1, kSilenceProbability);
    return fsg;
}

std::vector<bool> wordsSaid(const std::vector<std::string>& phrase, const std::vector<std::string>& path) {
    const std::size_t n = phrase.size(), m = path.size();
    std::vector<bool> said(n, false);
    // Each step below uses up a phrase word, so a longer path has no reading.
    if (m > n) return said;
    // cost[i][j]: the first i phrase words read as the first j path words (a word changed or
    // left out costs 1); back[i][j]: how phrase word i was read (0 left out, 1 changed, 2 said).
    std::vector<std::vector<int>> cost(n + 1, std::vector<int>(m + 1, INT_MAX / 2));
    std::vector<std::vector<int>> back(n + 1, std::vector<int>(m + 1, 0));
    cost[0][0] = 0;
    for (std::size_t i = 1; i <= n; ++i)
        for (std::size_t j = 0; j <= std::min(i, m); ++j) {
            cost[i][j] = cost[i - 1][j] + 1;
            back[i][j] = 0;
            if (j > 0) {
                const bool same = phrase[i - 1] == path[j - 1];
                const int c = cost[i - 1][j - 1] + (same ? 0 : 1);
                // On a tie the word counts as left out: for "the the" against "the", the first is
                // said and the second is not. For "turn left now" against "turn now", leaving out
                // "left" costs 1 in all, so "turn" and "now" are said.
                if (c < cost[i][j]) cost[i][j] = c, back[i][j] = same ? 2 : 1;
            }
        }
    // j cannot pass below 0: in column 0 every word is left out, and where j equals i the
    // unreachable cell's huge cost rules that out, so both run down together.
    for (std::size_t i = n, j = m; i > 0; --i) {
        said[i - 1] = back[i][j] == 2;
        if (back[i][j] != 0) --j;
    }
    return said;
}

}  // namespace termix::speechrec
