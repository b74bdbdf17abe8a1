// A phrase fitted into part of a longer utterance leaves the rest as loud, voiced speech outside
// its words; breaths, noise bursts and soft word edges must not read as such. Also how closely
// each word must fit its frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "utterance_recogniser.h"

using namespace termix::speechrec;

namespace {

struct OutsideCase {
    const char* name;
    // One character per 10 ms frame: 'v' loud and voiced, 'u' loud without pitch, '.' quiet.
    const char* frames;
    std::vector<std::pair<int, int>> near;  // the words' frames, widened
    int outside;                            // frames
};

TEST(OutsideSpeechTest, AddsUpTheVoicedRunsOutsideTheWords) {
    const OutsideCase cases[] = {
        {"all inside", "..vvvvvvvv..", {{0, 11}}, 0},
        {"a word before", "vvvvvv..vvvv", {{8, 11}}, 6},
        {"a word after, cut by the word's edge", "vvvvvvvvvvvv", {{0, 4}}, 7},
        {"runs on both sides add up", "vvvvv.......vvv", {{5, 8}}, 8},
        {"a stop's closure bridged", "vvv...vvv.......", {{12, 15}}, 9},
        {"a pause is not counted", "vvv....vvv......", {{12, 15}}, 6},
        {"a breath beside a word: only the word", "uuuuu....vvv....", {{12, 15}}, 3},
        {"a breath (no pitch) does not count", "uuuuuuuuuu..vvvv", {{12, 15}}, 0},
        {"a voiced word with unvoiced consonants counts", "uuvvvuuvu...vvvv", {{12, 15}}, 9},
        {"a word between two words", "vvvv.vvvvvv.vvvv", {{0, 3}, {12, 15}}, 6},
        {"nothing loud", "............", {}, 0},
    };
    for (const auto& c : cases) {
        std::vector<bool> loud, voiced;
        for (const char* p = c.frames; *p; ++p) {
            loud.push_back(*p != '.');
            voiced.push_back(*p == 'v');
        }
        EXPECT_EQ(speechOutside(loud, voiced, c.near), c.outside) << c.name;
    }
}

// The pitch may be measured for fewer frames than the levels (its window reaches past the frame).
TEST(OutsideSpeechTest, FramesWithoutAPitchMeasureAreUnvoiced) {
    const std::vector<bool> loud(10, true);
    EXPECT_EQ(speechOutside(loud, std::vector<bool>(2, true), {}), 0);
    EXPECT_EQ(speechOutside(loud, std::vector<bool>(4, true), {}), 10);
}

// Coverage and the speech outside the words each have a limit, and together a stricter one: a
// short phrase fitted into part of a longer utterance may fall just short of either alone. The
// values are measured ones: "hello" on "good morning" after other utterances (0.66, 230 ms), and
// the right phrases with the most speech outside on the benchmark (180 ms at 0.97 covered).
TEST(OutsideSpeechTest, CoverageAndSpeechOutsideTogether) {
    const Rejection r = rejectionFor(2);
    const struct {
        const char* name;
        double coverage;
        int outsideMs;
        bool takenUp;
    } cases[] = {
        {"all covered, nothing outside", 1.0, 0, true},
        {"a right phrase with a soft ending", 0.97, 180, true},
        {"a right phrase in noise, little outside", 0.6, 100, true},
        {"a short phrase inside a longer one", 0.66, 230, false},
        {"too little covered", 0.45, 0, false},
        {"too much outside", 0.95, 260, false},
    };
    for (const auto& c : cases) EXPECT_EQ(wordsTakeUpTheSpeech(c.coverage, c.outsideMs, r), c.takenUp) << c.name;
    // A stricter threshold asks for more coverage beside less speech outside.
    EXPECT_TRUE(wordsTakeUpTheSpeech(0.66, 200, rejectionFor(1)));
    EXPECT_FALSE(wordsTakeUpTheSpeech(0.8, 130, rejectionFor(3)));
}

// Each word must fit its frames nearly as well as the free loop; the first word, which begins at
// the onset, has half a log10 a frame more room (right phrases' first words, "thank", "turn",
// "how", scored -1.05 to -1.26 on the benchmark where the margin is -1).
TEST(WordFitTest, TheFirstWordHasMoreRoomThanTheOthers) {
    const Rejection r = rejectionFor(2);
    const struct {
        double score;
        size_t position;
        bool fits;
    } cases[] = {
        {-0.9, 2, true}, {-1.2, 2, false}, {-1.2, 0, true}, {-1.45, 0, true}, {-1.6, 0, false}, {-1.6, 1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wordFitsItsFrames(c.score, 20, c.position, r), c.fits) << c.score << " at " << c.position;
    // A stricter threshold narrows every word's margin, the first one's too.
    EXPECT_FALSE(wordFitsItsFrames(-1.2, 20, 0, rejectionFor(4)));
}

// A word after the first that the alignment gave one frame per HMM state, no more, and that fits
// them worse than the loop by more than the squeezed word's margin is not heard, in speech well
// above the noise: there a word left out is squeezed between its neighbours.
TEST(WordFitTest, AWordSqueezedIntoItsFewestFramesMustFitThem) {
    const Rejection r = rejectionFor(2);
    const struct {
        const char* name;
        size_t position;
        int frames, fewest;
        double score, speechOverNoiseDb;
        bool out;
    } cases[] = {
        {"squeezed, fitting badly", 2, 6, 6, -0.6, 70, true},
        {"squeezed, fitting", 2, 6, 6, 0.1, 70, false},
        {"one frame more", 2, 7, 6, -0.6, 70, false},
        {"the first word", 0, 6, 6, -0.6, 70, false},
        {"in noise", 2, 6, 6, -0.6, 12, false},
        {"states unknown", 2, 6, 0, -0.6, 70, false},
    };
    for (const auto& c : cases) {
        WordScore w;
        w.score = c.score;
        w.startFrame = 40;
        w.endFrame = 40 + c.frames - 1;
        w.fewestFrames = c.fewest;
        EXPECT_EQ(squeezedOut(w, c.position, c.speechOverNoiseDb, r), c.out) << c.name;
    }
    // A stricter threshold narrows the margin.
    WordScore w;
    w.score = -0.2;
    w.endFrame = 5;
    w.fewestFrames = 6;
    EXPECT_FALSE(squeezedOut(w, 1, 70, r));
    EXPECT_TRUE(squeezedOut(w, 1, 70, rejectionFor(3)));
}

// A word squeezed beside a pause between words takes on the pause's frames where speech goes on
// (with their share of the pause's score), up to the first quiet one; never into the silence
// before the first word or after the last.
TEST(WordFitTest, AWordReachesIntoThePauseBesideItWhereSpeechGoesOn) {
    // sil 0-9 | turn 10-20 | sil 21-50 (its first 20 frames spoken) | left 51-80 | sil 81-99
    const std::vector<PathSegment> path{{"<sil>", 0, 9, -100, false},
                                        {"turn", 10, 20, -880, true},
                                        {"<sil>", 21, 50, -300, false},
                                        {"left", 51, 80, -600, true},
                                        {"<sil>", 81, 99, -190, false}};
    auto spokenOver = [](std::vector<std::pair<int, int>> spans) {
        std::vector<bool> out(100, false);
        for (auto [from, to] : spans)
            for (int f = from; f <= to; ++f) out[size_t(f)] = true;
        return out;
    };
    const struct {
        const char* name;
        size_t word;
        std::vector<std::pair<int, int>> spoken;
        int from, to;
        double acoustic;
    } cases[] = {
        {"on into the pause", 1, {{10, 40}}, 10, 40, -880 - 300 * 20 / 30.0},
        {"up to the first quiet frame", 1, {{10, 30}, {32, 45}}, 10, 30, -880 - 300 * 10 / 30.0},
        {"back into the pause", 3, {{45, 80}}, 45, 80, -600 - 300 * 6 / 30.0},
        {"the pause quiet", 1, {{10, 20}, {51, 80}}, 10, 20, -880},
        // The leading silence before the first word and the trailing one after the last stay out.
        {"not before the first word", 1, {{0, 20}}, 10, 20, -880},
        {"not after the last word", 3, {{51, 99}}, 51, 80, -600},
    };
    for (const auto& c : cases) {
        const std::vector<bool> spoken = spokenOver(c.spoken);
        const WordStretch s = stretchIntoPauses(path, c.word, [&](int f) { return f >= 0 && f < 100 && spoken[size_t(f)]; });
        EXPECT_EQ(s.from, c.from) << c.name;
        EXPECT_EQ(s.to, c.to) << c.name;
        EXPECT_NEAR(s.acoustic, c.acoustic, 1e-9) << c.name;
    }
}

}  // namespace

namespace {

// 10 ms frames of a 500 Hz tone at amplitude, or of silence (0).
std::vector<int16_t> tone(int frames, double amplitude) {
    std::vector<int16_t> out(size_t(frames) * 160);
    for (size_t i = 0; i < out.size(); ++i) out[i] = int16_t(amplitude * std::sin(2 * 3.14159265358979 * 500 * i / 16000.0));
    return out;
}

std::vector<int16_t> joined(std::initializer_list<std::vector<int16_t>> parts) {
    std::vector<int16_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

}  // namespace

// The speech over the noise before it: the end of a take, a recording's digital silence, must
// not read as the noise.
TEST(OutsideSpeechTest, SpeechOverNoiseIsReadAgainstThePreRoll) {
    // 20 dB apart: the pre-roll at 1000, the speech at 10000.
    const auto noisy = joined({tone(30, 1000), tone(100, 10000), tone(30, 1000)});
    EXPECT_NEAR(speechOverNoiseDb(noisy), 20, 1);
    // The same with digital silence after the speech: still 20 dB, not far more.
    const auto silentEnd = joined({tone(30, 1000), tone(100, 10000), tone(60, 0)});
    EXPECT_NEAR(speechOverNoiseDb(silentEnd), 20, 1);
    EXPECT_EQ(speechOverNoiseDb(tone(10, 1000)), 0);  // too short to tell
}

// The loud frames stand above the noise the take heard before the speech, whether the noise goes
// on after it or stops (a microphone that gates its silence, a file played to the end): a single
// word in noise followed by digital silence must not count the noise as loud and so cover only a
// part of it. In silence, a soft part within 25 dB of the loudest counts.
TEST(OutsideSpeechTest, LoudFramesStandAboveTheNoiseBeforeTheSpeech) {
    auto count = [](const std::vector<bool>& loud) { return std::count(loud.begin(), loud.end(), true); };
    const auto word = tone(40, 10000);  // 20 dB over the noise
    EXPECT_EQ(count(loudFrames(joined({tone(30, 1000), word, tone(30, 1000)}))), 40);
    EXPECT_EQ(count(loudFrames(joined({tone(30, 1000), word, tone(30, 1000), tone(100, 0)}))), 40);
    EXPECT_EQ(count(loudFrames(joined({tone(30, 0), word, tone(10, 1000), tone(100, 0)}))), 50);
}

// The onset that confirmed the speech against the pre-roll before it, whatever its length; too
// little pre-roll to tell is unknown (0), which the recogniser treats as noisy speech.
TEST(OutsideSpeechTest, OnsetOverNoiseIsReadAgainstThePreRollBeforeIt) {
    struct Case {
        int preRoll, onset;
        double noise, speech, expected;
    };
    for (const Case& c : {Case{30, 12, 1000, 10000, 20}, Case{8, 12, 1000, 10000, 20}, Case{30, 40, 3000, 10000, 10.5},
                          Case{30, 12, 100, 10000, 40}, Case{4, 12, 1000, 10000, 0}, Case{30, 0, 1000, 10000, 0}}) {
        const auto audio = joined({tone(c.preRoll, c.noise), tone(c.onset, c.speech)});
        EXPECT_NEAR(onsetOverNoiseDb(audio, size_t(c.preRoll)), c.expected, 1)
            << c.preRoll << " frames before, " << c.onset << " of onset";
    }
    // A louder start of the onset does not hide the noise under it: the frames before it count.
    const auto rising = joined({tone(30, 1000), tone(6, 3000), tone(6, 10000)});
    EXPECT_NEAR(onsetOverNoiseDb(rising, 30), 20, 1);
}
