// Single words said by a recorded human voice, KTuberling's, the case a word-study lesson is made
// of, with a few of the game's words as the list: the right word is accepted, another word of the
// list and a word of another language are rejected, each with room to spare; and a word in noise
// whose take ends in digital silence is judged against the noise before it, not that silence.
// Not here, because they are let through: short foreign words that fit a lesson word's sound
// (Spanish "oreja" and "boca" as "ball", the Greek word for "eye" as "mouth", each fitting the
// word better than the free phone loop by some 0.8 log10 a frame); the benchmark's words set
// counts such takes.
#include <gtest/gtest.h>

#include "engine.h"
#include "speech_test_support.h"

using namespace termix;
using namespace termix::speechrec;

namespace {

const std::vector<std::vector<std::string>> kList{{"ball"}, {"coat"}, {"flower"}, {"nose"}, {"mouth"},
                                                  {"umbrella"}, {"sunglasses"}, {"train"}, {"cheese"}};

std::vector<std::vector<std::string>> otherThan(const std::string& active) {
    std::vector<std::vector<std::string>> out;
    for (const auto& words : kList)
        if (words.front() != active) out.push_back(words);
    return out;
}

struct WordCase {
    const char* name;
    const char* active;
    const char* file;  // under /usr/share/ktuberling/sounds (test::gameWord)
    bool right;
};

void PrintTo(const WordCase& c, std::ostream* os) { *os << c.name; }

class RecordedWordsTest : public ::testing::TestWithParam<WordCase> {};

}  // namespace

TEST_P(RecordedWordsTest, IsJudgedWithRoomToSpare) {
    if (!test::haveModel()) GTEST_SKIP() << "no en-us PocketSphinx model";
    const WordCase& c = GetParam();
    const std::string wav = test::gameWord(c.file);
    if (wav.empty()) GTEST_SKIP() << "ktuberling-data's recordings or sox are missing";
    const auto engine = acquireEngine("en-us");
    ASSERT_TRUE(engine);
    // A right word wins against the list's other words 10 log10 cheaper than the default; a wrong
    // one is still rejected with them 10 log10 dearer.
    for (const double delta : {0.0, c.right ? -10.0 : 10.0}) {
        Rejection r = rejectionFor(2);
        r.competitorMarginLog10 += delta;
        const auto take = test::takeOfFile(engine, c.active, wav, r, {}, otherThan(c.active));
        ASSERT_TRUE(take) << "costs moved by " << delta;
        const RecognitionOutcome& o = take->outcome;
        const std::string said = test::heardAs(o);
        EXPECT_EQ(o.phrase.has_value(), c.right) << delta << ": " << said;
    }
}

INSTANTIATE_TEST_SUITE_P(
    GameWords, RecordedWordsTest,
    ::testing::Values(WordCase{"Umbrella", "umbrella", "en/umbrella.ogg", true},
                      WordCase{"Sunglasses", "sunglasses", "en/sunglasses.ogg", true},
                      WordCase{"Flower", "flower", "en/flower.ogg", true},
                      WordCase{"Train", "train", "en/tv_train.ogg", true},
                      WordCase{"Cheese", "cheese", "en/pizzeria_cheese.ogg", true},
                      WordCase{"UmbrellaForFlower", "flower", "en/umbrella.ogg", false},
                      WordCase{"NoseForMouth", "mouth", "en/nose.ogg", false},
                      WordCase{"CoatForBall", "ball", "en/coat.ogg", false},
                      WordCase{"TrainForCheese", "cheese", "en/tv_train.ogg", false},
                      WordCase{"FinnishEar", "nose", "fi/korva.wav", false},
                      WordCase{"SpanishHat", "coat", "es/sombrero.wav", false},
                      WordCase{"ItalianHat", "coat", "it/cappello.wav", false},
                      WordCase{"FrenchSentence", "umbrella", "fr/robin_j-ai-une-idee.wav", false}),
    [](const ::testing::TestParamInfo<WordCase>& info) { return std::string(info.param.name); });

// A word in pink noise at 10 dB whose take ends in digital silence (the noise stops with the file,
// as a gated microphone's does): the noise is not read as loud speech the word leaves uncovered.
TEST(RecordedWordsNoiseTest, AWordInNoiseThatStopsIsStillCovered) {
    if (!test::haveModel()) GTEST_SKIP() << "no en-us PocketSphinx model";
    const struct {
        const char* word;
        const char* file;
    } cases[] = {{"umbrella", "en/umbrella.ogg"}, {"sunglasses", "en/sunglasses.ogg"}};
    for (const auto& [word, file] : cases) {
        const std::string clean = test::gameWord(file);
        if (clean.empty()) GTEST_SKIP() << "ktuberling-data's recordings or sox are missing";
        const std::string wav = test::noisy(clean, "pink", 10);
        ASSERT_FALSE(wav.empty());
        const auto engine = acquireEngine("en-us");
        ASSERT_TRUE(engine);
        const auto take = test::takeOfFile(engine, word, wav, rejectionFor(2), {}, otherThan(word));
        ASSERT_TRUE(take) << file;
        const RecognitionOutcome& o = take->outcome;
        EXPECT_GE(o.coverage, 0.8) << file;
        EXPECT_TRUE(o.phrase.has_value()) << file << ": " << test::heardAs(o);
    }
}
