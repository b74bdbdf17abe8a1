// Near misses (one word of the active phrase changed) are rejected because a real word fits in
// that word's place, and the word is reported not heard although it alone would pass the phone
// loop; the right phrases win against their own variants with room to spare. (Most near misses
// the variants catch are also caught by the loop; these are ones only the variants catch.)
#include <gtest/gtest.h>

#include <QStringList>
#include <optional>

#include "engine.h"
#include "phrase_words.h"
#include "speech_test_support.h"
#include "take.h"

using namespace termix;
using namespace termix::speechrec;

namespace {

struct NearMissCase {
    const char* name;
    const char16_t* active;
    const char* said;
    const char* changed;  // the word of the active phrase that was not said
    const char* voice = "en-us";
};

void PrintTo(const NearMissCase& c, std::ostream* os) { *os << c.name; }

using NearMissTest = test::FileFedTest<NearMissCase>;

// The outcome of one take of the file (test::takeOfFile).
std::optional<RecognitionOutcome> judge(const std::shared_ptr<Engine>& engine, const std::string& phrase,
                                        const std::string& wav, const Rejection& rejection) {
    const auto heard = test::takeOfFile(engine, phrase, wav, rejection);
    if (!heard) return std::nullopt;
    return heard->outcome;
}

}  // namespace

TEST_P(NearMissTest, IsRejectedWithTheChangedWordNotHeard) {
    TERMIX_REQUIRE_SPEECH();
    const NearMissCase& c = GetParam();
    const std::string wav = test::spoken(c.said, c.voice, 150);
    ASSERT_FALSE(wav.empty());
    KestoRecoXControl control(nullptr);
    std::vector<std::pair<int, std::u16string>> results;
    std::u16string judged;
    KestoRecoXEvents e;
    e.RecognitionResult = [&](int32_t status, const std::u16string& phrase) { results.emplace_back(status, phrase); };
    e.WordsJudged = [&](const std::u16string&, const std::u16string& words) { judged = words; };
    control.bindEvents(e);
    control.setUtteranceTimeout(0.6f);
    control.setAbsoluteTimeout(8);
    ASSERT_TRUE(test::recogniseTake(control, c.active, wav, [&] { return !results.empty(); }));
    EXPECT_EQ(results[0], (std::pair<int, std::u16string>{kResultRejected, u""}));
    // "left=0:0.35": not heard, though its score against the loop passes the word margin (1.0):
    // a competitor word decided, not the loop.
    const QStringList items = QString::fromStdU16String(judged).split(u' ', Qt::SkipEmptyParts);
    const QString prefix = QString::fromUtf8(c.changed) + "=0:";
    const auto it = std::find_if(items.begin(), items.end(), [&](const QString& i) { return i.startsWith(prefix); });
    ASSERT_NE(it, items.end()) << QString::fromStdU16String(judged).toStdString();
    bool scored = false;
    const double score = it->mid(prefix.size()).toDouble(&scored);
    ASSERT_TRUE(scored) << it->toStdString();
    EXPECT_GT(score, -1.0 + 0.3) << it->toStdString();
    // No knife edge: still a near miss with variants 10 log10 dearer than the default.
    const auto engine = acquireEngine("en-us");
    ASSERT_TRUE(engine);
    const auto dearer = judge(engine, QString::fromUtf16(c.active).toStdString(), wav, test::variantsCosting(10));
    ASSERT_TRUE(dearer);
    EXPECT_TRUE(dearer->nearMiss) << dearer->hypothesis << " / " << dearer->rivalHypothesis;
}

INSTANTIATE_TEST_SUITE_P(
    OneWordChanged, NearMissTest,
    ::testing::Values(NearMissCase{"YellowForHello", u"hello", "yellow", "hello"},
                      NearMissCase{"YellowForHelloGb", u"hello", "yellow", "hello", "en-gb"},
                      NearMissCase{"YellowForHelloFemale", u"hello", "yellow", "hello", "en+f3"},
                      // "right" is no neighbour of "left" but one of its frequent words of another sound.
                      NearMissCase{"RightForLeft", u"turn left", "turn right", "left"}),
    [](const ::testing::TestParamInfo<NearMissCase>& info) { return std::string(info.param.name); });

namespace {

struct RightCase {
    const char* name;
    const char* phrase;
    const char* voice;
    int speed;
};

void PrintTo(const RightCase& c, std::ostream* os) { *os << c.name; }

class RightPhraseMarginTest : public ::testing::TestWithParam<RightCase> {};

}  // namespace

TEST_P(RightPhraseMarginTest, WinsAgainstVariantsCheaperThanTheDefault) {
    TERMIX_REQUIRE_SPEECH();
    const RightCase& c = GetParam();
    const std::string wav = test::spoken(c.phrase, c.voice, c.speed);
    ASSERT_FALSE(wav.empty());
    const auto engine = acquireEngine("en-us");
    ASSERT_TRUE(engine);
    // Variants 5 log10 cheaper than the default's (in clean speech a neighbour or a word left out
    // 35, a frequent word 55): a right phrase is not near its own.
    const auto outcome = judge(engine, c.phrase, wav, test::variantsCosting(-5));
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(outcome->nearMiss) << outcome->rivalHypothesis;
    EXPECT_TRUE(outcome->phrase.has_value()) << outcome->hypothesis << " / " << outcome->rivalHypothesis << " / "
                                             << wordVerdicts(outcome->words) << " fit " << outcome->fit.value_or(-99)
                                             << " coverage " << outcome->coverage;
}

INSTANTIATE_TEST_SUITE_P(Phrases, RightPhraseMarginTest,
                         ::testing::Values(RightCase{"TurnLeft", "turn left", "en-us", 150},
                                           RightCase{"GoodMorningGb", "good morning", "en-gb", 130},
                                           RightCase{"Coffee", "I would like a coffee", "en-us", 150},
                                           RightCase{"NiceToMeetYouFemale", "nice to meet you", "en+f3", 170},
                                           RightCase{"Hello", "hello", "en-us", 150}),
                         [](const ::testing::TestParamInfo<RightCase>& info) { return std::string(info.param.name); });

namespace {

// A word's stretch of audio held against real rival words: a near miss that the variants let
// through but the rivals catch, and a right phrase beside it; each with a full log10 a frame of
// room either way (the span decoders' scores move with what they decoded before by up to half that).
struct RivalCase {
    const char* name;
    const char* active;
    const char* said;
    const char* voice;
    int speed;
    const char* changed;  // the word not said; nullptr: the phrase was said right
};

void PrintTo(const RivalCase& c, std::ostream* os) { *os << c.name; }

class RivalWordTest : public ::testing::TestWithParam<RivalCase> {};

// How far below the rival margin a word's rival and loop scores add up (0 or more: heard).
std::optional<double> rivalRoom(const WordScore& w, const Rejection& r) {
    if (!w.rivalScore || !w.score) return std::nullopt;
    return *w.rivalScore + *w.score + r.rivalMarginLog10PerFrame;
}

}  // namespace

TEST_P(RivalWordTest, DecidesWithRoomToSpare) {
    TERMIX_REQUIRE_SPEECH();
    const RivalCase& c = GetParam();
    const std::string wav = test::spoken(c.said, c.voice, c.speed);
    ASSERT_FALSE(wav.empty());
    const auto engine = acquireEngine("en-us");
    ASSERT_TRUE(engine);
    // The variants at their costs for noisy speech, which let this near miss through.
    Rejection rejection = rejectionFor(2);
    rejection.cleanSubstituteLog10 = rejection.substituteLog10;
    rejection.cleanFrequentWordLog10 = rejection.frequentWordLog10;
    rejection.cleanOppositeLog10 = rejection.oppositeLog10;
    rejection.cleanSkipLog10 = rejection.skipLog10;
    const auto outcome = judge(engine, c.active, wav, rejection);
    ASSERT_TRUE(outcome);
    const std::string seen = test::heardAs(*outcome);
    // Only the rivals decide here: the variants do not take the changed word.
    EXPECT_FALSE(outcome->nearMiss) << seen;
    EXPECT_EQ(outcome->phrase.has_value(), c.changed == nullptr) << seen;
    for (const auto& w : outcome->words) {
        const auto room = rivalRoom(w, rejection);
        if (c.changed && w.word == c.changed) {
            ASSERT_TRUE(room) << w.word << " was not held against its rivals: " << seen;
            EXPECT_LT(*room, -1.0) << w.word << " beaten by " << w.rival;
            EXPECT_FALSE(w.heard);
            // Its score against the loop alone would pass: the rival decided.
            EXPECT_GT(*w.score, -rejection.wordMarginLog10PerFrame) << seen;
        } else if (room) {
            EXPECT_GT(*room, 1.0) << w.word << " against " << w.rival << ": " << seen;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Spans, RivalWordTest,
    ::testing::Values(RivalCase{"TellForHelp", "can you help me", "can you tell me", "en+f3", 175, "help"},
                      RivalCase{"HelpRight", "can you help me", "can you help me", "en+f3", 175, nullptr}),
    [](const ::testing::TestParamInfo<RivalCase>& info) { return std::string(info.param.name); });

// A word whose opposite fits its stretch better than the word itself is not heard, however well
// it fits against the loop: "close" said for "open", "are" for "aren't", and each phrase said
// right (a short word too, "are", against "aren't" alone). The wrong ones have a full log10 a
// frame of room, the right ones half of it: a right "aren't" said short fits its affirmative
// nearly as well (0.24 below it here, down to 0.77 on the benchmark's dev part). Only the
// opposites decide here: the variants on the competitor decoder cost opposites as much as
// frequent words (which lets these through), and no other rival can reject. On an engine of its
// own, so that each take follows the same takes before it (the running mean) whatever other
// tests ran.
TEST(OppositeWords, AnOppositeThatFitsTheWordsStretchBetterRejectsIt) {
    TERMIX_REQUIRE_SPEECH();
    const auto engine = Engine::load(*findModel("en-us"));
    ASSERT_TRUE(engine);
    Rejection rejection = rejectionFor(2);
    rejection.cleanOppositeLog10 = rejection.oppositeLog10 = rejection.frequentWordLog10;
    rejection.rivalMarginLog10PerFrame = 1000;
    struct Case {
        const char* active;
        const char* said;
        std::size_t word;  // the word of the active phrase its opposite takes
        const char* voice;
        int speed;
    };
    for (const Case& c : {Case{"open the window", "close the window", 0, "en-gb", 170},
                          Case{"open the window", "open the window", 0, "en-gb", 170},
                          Case{"we aren't ready", "we are ready", 1, "en-gb", 140},
                          Case{"we aren't ready", "we aren't ready", 1, "en-gb", 140},
                          // A short word is held against its partner across the negation too.
                          Case{"they are here", "they are here", 1, "en-us", 140}}) {
        const bool right = std::string(c.active) == c.said;
        const std::string wav = test::spoken(c.said, c.voice, c.speed);
        ASSERT_FALSE(wav.empty());
        const auto outcome = judge(engine, c.active, wav, rejection);
        ASSERT_TRUE(outcome) << c.said;
        const std::string seen = std::string(c.said) + ": " + outcome->hypothesis + " / " + outcome->rivalHypothesis +
                                 " / " + wordVerdicts(outcome->words);
        EXPECT_FALSE(outcome->nearMiss) << seen;
        EXPECT_EQ(outcome->phrase.has_value(), right) << seen;
        ASSERT_GT(outcome->words.size(), c.word) << seen;
        const WordScore& w = outcome->words[c.word];
        ASSERT_TRUE(w.oppositeScore && w.score) << seen;
        const double room = *w.oppositeScore + rejection.oppositeMarginLog10PerFrame;
        if (right) {
            EXPECT_GT(room, 0.5) << "against " << w.opposite << ", " << seen;
        } else {
            EXPECT_LT(room, -1.0) << "against " << w.opposite << ", " << seen;
            EXPECT_FALSE(w.heard) << seen;
            // Its score against the loop alone would pass: the opposite decided.
            EXPECT_GT(*w.score, -rejection.wordMarginLog10PerFrame) << seen;
        }
    }
}

// The words' spans, and the stretches of words held between their neighbours, are decoded while
// the learner pauses, and the verdict at the end takes them from there: in a later utterance, and in a first one started again from its own mean while
// it was said; not in a first one decoded again at its end (its mean is known only then).
TEST(RivalWords, SpansAreDecodedWhileTheLearnerPauses) {
    TERMIX_REQUIRE_SPEECH();
    const std::string wav = test::spoken("can you help me", "en+f3", 175);
    ASSERT_FALSE(wav.empty());
    auto heldAndEarly = [](const RecognitionOutcome& o) {
        // Held against rivals, or against its partner across the negation alone ("can").
        const auto held = std::count_if(o.words.begin(), o.words.end(),
                                        [](const WordScore& w) { return w.rivalScore || w.oppositeScore; });
        return std::pair{std::size_t(held), o.spansDecodedEarly};
    };
    // Held between its neighbours against its opposites ("can") or its absence ("you").
    auto inContext = [](const RecognitionOutcome& o) {
        std::size_t n = 0;
        for (const auto& w : o.words) n += (w.absenceFitsBetter ? 1 : 0) + (w.oppositeFitsBetterInContext ? 1 : 0);
        return n;
    };
    Rejection atItsEnd = rejectionFor(2);
    atItsEnd.ownMeanFrames = 0;
    const auto cold = judge(Engine::load(*findModel("en-us")), "can you help me", wav, atItsEnd);
    ASSERT_TRUE(cold);
    EXPECT_EQ(cold->spansDecodedEarly, 0u);
    EXPECT_EQ(cold->contextDecodedEarly, 0u);
    EXPECT_GT(inContext(*cold), 0u);
    const auto engine = Engine::load(*findModel("en-us"));
    for (const char* which : {"first", "second"}) {
        const auto heard = judge(engine, "can you help me", wav, rejectionFor(2));
        ASSERT_TRUE(heard) << which;
        EXPECT_TRUE(heard->phrase.has_value()) << which << ": " << wordVerdicts(heard->words);
        const auto [held, early] = heldAndEarly(*heard);
        EXPECT_GT(held, 0u) << which;
        EXPECT_EQ(early, held) << which;
        EXPECT_GT(inContext(*heard), 0u) << which;
        EXPECT_EQ(heard->contextDecodedEarly, inContext(*heard)) << which;
    }
}

// In clean speech every variant (a word changed to one that sounds alike or to a frequent word,
// or left out) costs less on the competitor decoder than in noise, and a word of the opposite
// meaning costs less than any other change in both; which costs apply follows
// from the onset that confirmed the speech, measured before the decoding starts.
TEST(NearMissCosts, AreChosenByTheOnsetsLevelOverTheNoise) {
    const Rejection r = rejectionFor(2);
    struct Case {
        double onsetDb;
        bool clean;
    };
    for (const Case& c : {Case{80, true}, Case{r.cleanSpeechOverNoiseDb, true}, Case{r.cleanSpeechOverNoiseDb - 0.5, false},
                          Case{0, false}}) {
        const VariantCosts costs = variantCostsFor(r, c.onsetDb);
        EXPECT_EQ(costs.substitute, -(c.clean ? r.cleanSubstituteLog10 : r.substituteLog10)) << c.onsetDb;
        EXPECT_EQ(costs.substituteOther, -(c.clean ? r.cleanFrequentWordLog10 : r.frequentWordLog10)) << c.onsetDb;
        EXPECT_EQ(costs.skip, -(c.clean ? r.cleanSkipLog10 : r.skipLog10)) << c.onsetDb;
        EXPECT_EQ(costs.opposite, -(c.clean ? r.cleanOppositeLog10 : r.oppositeLog10)) << c.onsetDb;
        EXPECT_GT(costs.opposite, costs.substitute) << c.onsetDb;  // the likeliest near miss
    }
    EXPECT_LT(r.cleanSubstituteLog10, r.substituteLog10);
    EXPECT_LT(r.cleanFrequentWordLog10, r.frequentWordLog10);
    EXPECT_LT(r.cleanSkipLog10, r.skipLog10);
}

TEST(NearMissCosts, CleanSpeechAndSpeechInNoiseFallOnEitherSide) {
    TERMIX_REQUIRE_SPEECH();
    const auto engine = acquireEngine("en-us");
    ASSERT_TRUE(engine);
    const Rejection defaults = rejectionFor(2);
    for (const char* voice : {"en-us", "en-gb"}) {
        const std::string clean = test::spoken("how much is that", voice, 150);
        ASSERT_FALSE(clean.empty());
        const auto quiet = judge(engine, "how much is this", clean, defaults);
        ASSERT_TRUE(quiet);
        EXPECT_GT(quiet->onsetOverNoiseDb, defaults.cleanSpeechOverNoiseDb + 20) << voice;
        // In strong noise (white, 5 dB SNR) the onset stands well below the clean limit.
        const std::string inNoise = test::noisy(clean, "white", 5);
        ASSERT_FALSE(inNoise.empty());
        const auto noisy = judge(engine, "how much is this", inNoise, defaults);
        ASSERT_TRUE(noisy);
        EXPECT_LT(noisy->onsetOverNoiseDb, defaults.cleanSpeechOverNoiseDb - 5) << voice;
    }
}
