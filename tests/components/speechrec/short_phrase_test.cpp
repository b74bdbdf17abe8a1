// One-word phrases at the default RejectionThreshold: the phrase spoken is accepted, anything else
// (another phrase, a near word, noise) is rejected, through the control with the file-fed microphone.
#include <gtest/gtest.h>

#include "speech_test_support.h"

using namespace termix;
using namespace termix::speechrec;

namespace {

// Each case makes or reuses a sound file, plays it to the control with one word active, and judges
// the first result that comes back. A rejection must arrive as a result too: a control that stays
// silent fails the test, even where nothing should be recognised.
struct ShortCase {
    const char* name;
    const char16_t* active;
    const char* said;  // text for espeak-ng; "noise" for white noise
    // Voice and speed go to espeak-ng and to the cached file's name; the noise case uses neither.
    const char* voice;
    int speed;
    bool accepted;
};

void PrintTo(const ShortCase& c, std::ostream* os) { *os << c.name; }

using ShortPhraseTest = test::FileFedTest<ShortCase>;

}  // namespace

TEST_P(ShortPhraseTest, IsJudgedAtTheDefaultThreshold) {
    TERMIX_REQUIRE_SPEECH();
    const ShortCase& c = GetParam();
    // Wrapping said in a std::string compares the text; two plain char pointers would compare
    // addresses. The noise lasts 1.5 s, with 0.5 s of silence before it and 0.3 s after.
    const std::string wav = std::string(c.said) == "noise"
                                ? test::synthesised("white-noise", {"synth", "1.5", "whitenoise", "vol", "0.3", "pad", "0.5", "0.3"})
                                : test::spoken(c.said, c.voice, c.speed);
    ASSERT_FALSE(wav.empty());
    KestoRecoXControl control(nullptr);
    std::vector<std::pair<int, std::u16string>> results;
    KestoRecoXEvents e;
    e.RecognitionResult = [&](int32_t status, const std::u16string& phrase) { results.emplace_back(status, phrase); };
    control.bindEvents(e);
    // The threshold is left untouched, so the control's default is what gets tested. The timeouts
    // are set before recogniseTake, which starts the recording.
    control.setUtteranceTimeout(0.6f);
    control.setAbsoluteTimeout(6);
    // Waits at most 8 s for a result, and also fails if the engine does not connect or recording
    // does not start. Past this line results[0] exists.
    ASSERT_TRUE(test::recogniseTake(control, c.active, wav, [&] { return !results.empty(); }));
    if (c.accepted) {
        EXPECT_EQ(results[0], (std::pair<int, std::u16string>{kResultRecognised, c.active}));
    } else {
        // Any status but recognised will do, but the phrase must be empty.
        EXPECT_NE(results[0].first, kResultRecognised);
        EXPECT_EQ(results[0].second, u"");
    }
}

// "hello" is tried in three voices at 130 to 190 words a minute, then against longer phrases and
// noise. The names become test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    OneWord, ShortPhraseTest,
    ::testing::Values(ShortCase{"HelloUs150", u"hello", "hello", "en-us", 150, true},
                      ShortCase{"HelloGb130", u"hello", "hello", "en-gb", 130, true},
                      ShortCase{"HelloFemale190", u"hello", "hello", "en+f3", 190, true},
                      ShortCase{"ThanksUs", u"thanks", "thanks", "en-us", 160, true},
                      ShortCase{"SorryUs", u"sorry", "sorry", "en-us", 160, true},
                      ShortCase{"GoodbyeGb", u"goodbye", "goodbye", "en-gb", 130, true},
                      ShortCase{"HelloHearsTheStationUs", u"hello", "where is the station", "en-us", 150, false},
                      ShortCase{"HelloHearsTheStationGb", u"hello", "where is the station", "en-gb", 130, false},
                      ShortCase{"HelloHearsGoodMorning", u"hello", "good morning", "en-us", 160, false},
                      ShortCase{"ThanksHearsSorry", u"thanks", "sorry", "en-us", 160, false},
                      ShortCase{"SorryHearsWater", u"sorry", "water", "en-gb", 160, false},
                      ShortCase{"HelloHearsNoise", u"hello", "noise", "", 0, false}),
    [](const ::testing::TestParamInfo<ShortCase>& info) { return std::string(info.param.name); });
