// The competitor grammar's arcs: each kind of word in a phrase word's place at its own cost.
#include <gtest/gtest.h>

#include <fsg_model.h>
#include <logmath.h>

#include <map>
#include <string>

#include "variant_grammar.h"

using namespace termix::speechrec;

namespace {

// The log costs of the arcs that leave state, by word ("" for an empty arc).
std::map<std::string, int> arcsFrom(fsg_model_t* fsg, int state) {
    std::map<std::string, int> out;
    for (fsg_arciter_t* it = fsg_model_arcs(fsg, state); it; it = fsg_arciter_next(it)) {
        const fsg_link_t* link = fsg_arciter_get(it);
        const int wid = fsg_link_wid(link);
        out[wid < 0 ? std::string() : std::string(fsg_model_word_str(fsg, wid))] = fsg_link_logs2prob(link);
    }
    return out;
}

}  // namespace

TEST(VariantGrammar, NeighboursOppositesAndFrequentWordsEachCostTheirOwn) {
    logmath_t* lmath = logmath_init(1.0001, 0, 0);
    const VariantCosts costs{-40, -60, -25, -45, -30};
    // "left": two neighbours in sound, then an opposite, then a frequent word.
    PhraseVariants p{{"left"}, {{"lift", "lent", "right", "what"}}, {3}, {1}};
    fsg_model_t* fsg = buildVariantGrammar(lmath, {p}, {}, costs);
    ASSERT_NE(fsg, nullptr);
    const auto log = [&](double log10) { return logmath_log10_to_log(lmath, log10); };
    const auto arcs = arcsFrom(fsg, fsg->start_state);
    EXPECT_EQ(arcs.at("left"), 0);
    EXPECT_EQ(arcs.at("lift"), log(costs.substitute));
    EXPECT_EQ(arcs.at("lent"), log(costs.substitute));
    EXPECT_EQ(arcs.at("right"), log(costs.opposite));
    EXPECT_EQ(arcs.at("what"), log(costs.substituteOther));
    fsg_model_free(fsg);

    // Without the counts every alternative sounds alike; opposites count only among those.
    struct Case {
        PhraseVariants variants;
        const char* word;
        double cost;
    };
    for (const Case& c : {Case{{{"left"}, {{"lift", "right"}}, {}, {}}, "right", costs.substitute},
                          Case{{{"left"}, {{"lift", "what"}}, {0}, {2}}, "what", costs.substituteOther}}) {
        fsg = buildVariantGrammar(lmath, {c.variants}, {}, costs);
        EXPECT_EQ(arcsFrom(fsg, fsg->start_state).at(c.word), log(c.cost)) << c.word;
        fsg_model_free(fsg);
    }
    logmath_free(lmath);
}
