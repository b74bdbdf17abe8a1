// A recorded human voice, which says its words more clearly than the synthetic voices of the other
// tests: the right phrase is accepted with every word heard, and a recording one word away, or one
// of its words alone, is rejected with the word changed or left out not heard, each with room to
// spare; so is one that is another phrase of the list, the word it shares with the active one
// still heard.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine.h"
#include "speech_test_support.h"

using namespace termix;
using namespace termix::speechrec;

namespace {

struct RecordedCase {
    const char* name;
    const char* active;
    const char* recording;  // a speaker-test recording (test::recorded)
    const char* changed;    // the word of the active phrase not said; nullptr: the phrase said
    int word = 0;           // 1 or 2: that word of the recording alone (test::recordedWord)
};

void PrintTo(const RecordedCase& c, std::ostream* os) { *os << c.name; }

class RecordedVoiceTest : public ::testing::TestWithParam<RecordedCase> {};

bool heard(const RecognitionOutcome& o, const std::string& word) {
    return std::any_of(o.words.begin(), o.words.end(), [&](const WordScore& w) { return w.word == word && w.heard; });
}

}  // namespace

TEST_P(RecordedVoiceTest, IsJudgedWithRoomToSpare) {
    if (!test::haveModel()) GTEST_SKIP() << "no en-us PocketSphinx model";
    const RecordedCase& c = GetParam();
    const std::string wav = c.word ? test::recordedWord(c.recording, c.word) : test::recorded(c.recording);
    if (wav.empty()) GTEST_SKIP() << "alsa-utils' recordings or sox are missing";
    const auto engine = acquireEngine("en-us");
    ASSERT_TRUE(engine);
    const bool right = c.changed == nullptr;
    // A right phrase wins against variants 5 log10 cheaper than the default, a near miss is still
    // one with them 10 log10 dearer.
    for (const double delta : {0.0, right ? -5.0 : 10.0}) {
        const auto take = test::takeOfFile(engine, c.active, wav, test::variantsCosting(delta));
        ASSERT_TRUE(take) << "costs moved by " << delta;
        const RecognitionOutcome& o = take->outcome;
        const std::string said = test::heardAs(o);
        if (right) {
            EXPECT_TRUE(o.phrase.has_value()) << delta << ": " << said;
            EXPECT_TRUE(std::all_of(o.words.begin(), o.words.end(), [](const WordScore& w) { return w.heard; }))
                << delta << ": " << said;
        } else {
            EXPECT_FALSE(o.phrase.has_value()) << delta << ": accepted: " << said;
            // A word changed into another is caught by the variants; a word left out by them or
            // by the loop, where the word squeezed into the sound of the other fits badly.
            if (!c.word) {
                EXPECT_TRUE(o.nearMiss) << delta << ": " << said;
            }
            EXPECT_FALSE(heard(o, c.changed)) << delta << ": " << said;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    SpeakerTestWords, RecordedVoiceTest,
    ::testing::Values(RecordedCase{"FrontLeft", "front left", "Front_Left", nullptr},
                      RecordedCase{"RearRight", "rear right", "Rear_Right", nullptr},
                      RecordedCase{"SideLeft", "side left", "Side_Left", nullptr},
                      RecordedCase{"RightForLeft", "front left", "Front_Right", "left"},
                      RecordedCase{"RearForFront", "front left", "Rear_Left", "front"},
                      RecordedCase{"RightForLeftAtTheSide", "side left", "Side_Right", "left"},
                      RecordedCase{"FrontForRear", "rear center", "Front_Center", "rear"},
                      RecordedCase{"RightLeftOut", "rear right", "Rear_Right", "right", 1},
                      RecordedCase{"RearLeftOut", "rear right", "Rear_Right", "rear", 2},
                      RecordedCase{"CenterLeftOut", "front center", "Front_Center", "center", 1},
                      RecordedCase{"SideLeftOut", "side right", "Side_Right", "side", 2}),
    [](const ::testing::TestParamInfo<RecordedCase>& info) { return std::string(info.param.name); });

// "front right" and "rear left" are phrases of the list too: the learner who says one of them is
// told which word of "front left" was wrong, not that neither was said.
TEST(RecordedVoiceListTest, AnotherPhraseOfTheListMarksOnlyTheWordItChanged) {
    if (!test::haveModel()) GTEST_SKIP() << "no en-us PocketSphinx model";
    const auto engine = acquireEngine("en-us");
    ASSERT_TRUE(engine);
    const std::vector<std::vector<std::string>> list{{"front", "right"}, {"rear", "left"}, {"side", "left"}};
    const struct {
        const char* recording;
        const char* kept;
        const char* changed;
    } cases[] = {{"Front_Right", "front", "left"}, {"Rear_Left", "left", "front"}};
    for (const auto& c : cases) {
        const std::string wav = test::recorded(c.recording);
        if (wav.empty()) GTEST_SKIP() << "alsa-utils' recordings or sox are missing";
        const auto take = test::takeOfFile(engine, "front left", wav, rejectionFor(2), {}, list);
        ASSERT_TRUE(take) << c.recording;
        const RecognitionOutcome& o = take->outcome;
        const std::string said = test::heardAs(o);
        EXPECT_TRUE(o.otherPhrase) << said;
        EXPECT_FALSE(o.phrase.has_value()) << said;
        EXPECT_TRUE(heard(o, c.kept)) << said;
        EXPECT_FALSE(heard(o, c.changed)) << said;
    }
}
