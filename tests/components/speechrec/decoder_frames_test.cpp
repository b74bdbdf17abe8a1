// Word frames are the utterance's audio frames: the decoder's voice detection drops the silence
// of the pre-roll, and its frame count shows how much.
#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <optional>

#include "decoder_frames.h"
#include "engine.h"
#include "phrase_words.h"
#include "speech_test_support.h"
#include "take.h"
#include "voice_detector.h"

using namespace termix;
using namespace termix::speechrec;

namespace {

struct FramesCase {
    const char* name;
    std::vector<std::pair<int, int>> fed;  // (whole frames fed so far, frames searched) after each block
    int first;                             // the audio frame of its first searched frame
};

// Frames fed one at a time after a first block of `block` frames; searched(k): the decoder's count
// after audio frame k.
std::vector<std::pair<int, int>> feeding(int total, int block, int (*searched)(int)) {
    std::vector<std::pair<int, int>> out{{block, searched(block - 1)}};
    for (int k = block; k < total; ++k) out.emplace_back(k + 1, searched(k));
    return out;
}

TEST(DecoderFramesTest, PlacesTheFirstSearchedFrameInTheAudio) {
    // Patterns as PocketSphinx shows them: every frame searched (the look-ahead fills first), and
    // 37 frames of silence dropped before a burst of held-back onset frames.
    auto all = [](int k) { return k < 11 ? 0 : k == 11 ? 4 : k - 4; };
    auto dropped = [](int k) { return k < 59 ? 0 : k == 59 ? 4 : k - 41; };
    const FramesCase cases[] = {
        {"AllSearched", feeding(40, 1, all), 0},
        {"SilenceDropped", feeding(70, 1, dropped), 37},
        // The pre-roll comes in one block: the burst is inside it, the first single frame places it.
        {"SilenceDroppedInAFirstBlock", feeding(80, 65, dropped), 37},
        {"AllSearchedInAFirstBlock", feeding(40, 30, all), 0},
        {"NothingSearched", feeding(20, 1, [](int) { return 0; }), 0},
        // Blocks only: no frame shows the decoder keeping pace, so nothing is placed.
        {"BlocksOnly", {{30, 21}, {60, 51}}, 0},
    };
    for (const FramesCase& c : cases) {
        DecoderFrames frames;
        for (const auto& [fed, searched] : c.fed) frames.fed(fed, searched);
        EXPECT_EQ(frames.firstAudioFrame(), c.first) << c.name;
    }
}

// The first and last frames within 30 dB of the loudest: where the speech is in the audio.
std::pair<int, int> loudSpan(const std::vector<int16_t>& pcm) {
    const std::vector<double> levels = frameLevels(pcm);
    const double loud = *std::max_element(levels.begin(), levels.end()) - 30;
    int first = -1, last = -1;
    for (int f = 0; f < int(levels.size()); ++f)
        if (levels[f] >= loud) {
            if (first < 0) first = f;
            last = f;
        }
    return {first, last};
}

TEST(DecoderFramesTest, WordsLieOnTheirSpeechInTheUtterance) {
    TERMIX_REQUIRE_SPEECH();
    const auto engine = acquireEngine("en-us");
    ASSERT_TRUE(engine);
    // The first take is decoded again whole with its own cepstral mean (a decoding that drops its
    // own stretch of silence), the second live only.
    const struct {
        const char* phrase;
        const char* voice;
    } takes[] = {{"turn left", "en-us"}, {"good morning", "en-us"}, {"good morning", "en-gb"}};
    for (const auto& t : takes) {
        const std::string wav = test::spoken(t.phrase, t.voice);
        ASSERT_FALSE(wav.empty());
        const auto heard = test::takeOfFile(engine, t.phrase, wav, rejectionFor(2));
        ASSERT_TRUE(heard) << t.phrase;
        const auto& words = heard->outcome.words;
        ASSERT_TRUE(heard->outcome.phrase && !words.empty()) << t.phrase << ": " << heard->outcome.hypothesis;
        const auto [onset, offset] = loudSpan(heard->utterance);
        // Word edges are soft (a final stop's release is quiet), but the pre-roll the decoder drops
        // shifted them by some 200 ms.
        EXPECT_NEAR(words.front().startFrame, onset, 6) << t.phrase << " (" << t.voice << ")";
        EXPECT_NEAR(words.back().endFrame, offset, 10) << t.phrase << " (" << t.voice << ")";
    }
}

}  // namespace
