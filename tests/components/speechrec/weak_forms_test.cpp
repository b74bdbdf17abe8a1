// Function words get the weak forms the dictionary lacks, on every decoder that aligns them.
#include <gtest/gtest.h>
#include <pocketsphinx.h>

#include <cstdlib>
#include <string>

#include "engine.h"
#include "language_models.h"
#include "speech_test_support.h"
#include "weak_forms.h"

using namespace termix::speechrec;

TEST(WeakForms, OnlyTheMissingOnesOfFunctionWords) {
    const struct {
        const char* word;
        std::vector<std::string> pronunciations;
        std::vector<std::string> missing;
    } cases[] = {
        {"at", {"AE T"}, {"AH T"}},
        {"at", {"AE T", "AH T"}, {}},  // a dictionary that has it keeps it once
        {"would", {"W UH D"}, {"W AH D"}},
        {"coffee", {"K AA F IY"}, {}},  // not a function word
        {"as", {"a s"}, {}},            // the same spelling in another language's dictionary
        {"At", {"AE T"}, {}},           // words come folded; anything else is left as it is
    };
    for (const auto& c : cases) EXPECT_EQ(missingWeakForms(c.word, c.pronunciations), c.missing) << c.word;
}

TEST(WeakForms, AreAlternativesOnThePhraseAndTheCompetitorDecoders) {
    if (!test::haveModel()) GTEST_SKIP() << "no en-us PocketSphinx model";
    const auto engine = Engine::load(*findModel("en-us"));
    ASSERT_TRUE(engine);
    std::lock_guard lock(engine->mutex());
    engine->prepareWords({"at", "two"});
    auto lookUp = [](ps_decoder_t* ps, const char* name) {
        char* phones = ps ? ps_lookup_word(ps, name) : nullptr;
        const std::string found = phones ? phones : "";
        std::free(phones);
        return found;
    };
    EXPECT_EQ(lookUp(engine->decoder(), "at"), "AE T");
    EXPECT_EQ(lookUp(engine->decoder(), "at(2)"), "AH T");
    EXPECT_EQ(lookUp(engine->decoder(), "two(2)"), "") << "no weak form for a content word";
    ps_decoder_t* competitors = engine->competitorDecoder({{"at", "two"}});
    ASSERT_TRUE(competitors);
    EXPECT_EQ(lookUp(competitors, "at(2)"), "AH T");
}
