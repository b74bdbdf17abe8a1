// Playback and capture on the null and file-fed devices: pacing, finish reasons, the microphone feed.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>

#include "audio/audio_device.h"
#include "audio_test_support.h"

namespace termix::audio {
namespace {

using testing::processUntil;
using testing::sine;

// Plays synthetic sounds and records from fed files, then checks elapsed time, finish reasons and
// the samples heard. Each test picks a device through the shared device choice, starts a Player or
// Recorder, and pumps the event loop with processUntil, because finish reasons arrive there after
// playback has ended. Callbacks append to local vectors, which are declared after the player or
// recorder, so no test may leave work running when it returns. Timing checks use wide upper bounds
// to tolerate a busy machine.
class Devices : public ::testing::Test {
protected:
    // The choice outlives the test that makes it, so whatever is set here holds for later tests in
    // the same process until it is set again.
    void use(DeviceChoice::Kind kind, std::string file = {}) { setDeviceChoice({kind, std::move(file)}); }
    // Puts the paced null device back, so that a test which chooses nothing does not inherit a
    // file feed or the instant device.
    void TearDown() override { use(DeviceChoice::Kind::Null); }
    QTemporaryDir m_dir;
};

TEST_F(Devices, ChoiceReadsTheEnvironmentOfTheTestRun) {
    // ctest runs this executable with TERMIX_AUDIO=null; only the first read consults it.
    if (qEnvironmentVariable("TERMIX_AUDIO") != "null") GTEST_SKIP() << "run without TERMIX_AUDIO=null";
    EXPECT_EQ(deviceChoice().kind, DeviceChoice::Kind::Null);
}

TEST_F(Devices, PacedNullPlaybackLastsAsLongAsTheSound) {
    use(DeviceChoice::Kind::Null);
    Player player;
    std::vector<int> reasons;
    player.onFinished = [&](int r) { reasons.push_back(r); };
    QElapsedTimer clock;
    clock.start();
    // 16000 frames a second for 0.4 s make 6400 frames, or 400 ms of sound. The lower bound of 390
    // ms below allows 10 ms of slack, while the upper one only catches a wait that hangs.
    player.play(sine(16000, 1, 440, 0.4));
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(activeStreams(), 1);
    player.waitUntilFinished();
    EXPECT_GE(clock.elapsed(), 390);
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(activeStreams(), 0);
    EXPECT_TRUE(reasons.empty()) << "the finished callback is queued, not called inside the wait";
    ASSERT_TRUE(processUntil([&] { return !reasons.empty(); }));
    EXPECT_EQ(reasons, std::vector<int>{Player::kCompleted});
}

TEST_F(Devices, SystemDevicePlaysOrFallsBackToThePacedNullDevice) {
    // With a sound server the sound is heard; without one (as in CI) the null device paces it.
    use(DeviceChoice::Kind::Default);
    Player player;
    std::vector<int> reasons;
    player.onFinished = [&](int r) { reasons.push_back(r); };
    QElapsedTimer clock;
    clock.start();
    // The amplitude of 2000 instead of the default 12000 keeps the tone quiet where it really is
    // heard.
    player.play(sine(16000, 1, 440, 0.3, 2000));
    player.waitUntilFinished();
    EXPECT_GE(clock.elapsed(), 250);
    ASSERT_TRUE(processUntil([&] { return !reasons.empty(); }));
    EXPECT_EQ(reasons, std::vector<int>{Player::kCompleted});
}

TEST_F(Devices, InstantNullPlaybackCompletesAtOnce) {
    use(DeviceChoice::Kind::NullInstant);
    Player player;
    std::vector<int> reasons;
    player.onFinished = [&](int r) { reasons.push_back(r); };
    // Thirty seconds of sound against a two-second deadline: only a device that does not pace the
    // sound can pass.
    player.play(sine(16000, 1, 440, 30.0));
    ASSERT_TRUE(processUntil([&] { return !reasons.empty(); }, 2000));
    EXPECT_EQ(reasons, std::vector<int>{Player::kCompleted});
}

TEST_F(Devices, MissingFileFinishesUnplayableWithoutPlaying) {
    Player player;
    std::vector<int> reasons;
    player.onFinished = [&](int r) { reasons.push_back(r); };
    player.play(m_dir.filePath("missing.wav").toStdString());
    EXPECT_FALSE(player.isPlaying());
    // With nothing playing, the wait must not sit there for a finish; the reason still comes later
    // through the event loop, as for a sound that played.
    player.waitUntilFinished();  // returns at once
    ASSERT_TRUE(processUntil([&] { return !reasons.empty(); }));
    EXPECT_EQ(reasons, std::vector<int>{Player::kUnplayable});
}

TEST_F(Devices, StopAndReplacementFinishTheRunningSoundAsStopped) {
    use(DeviceChoice::Kind::Null);
    Player player;
    std::vector<int> reasons;
    player.onFinished = [&](int r) { reasons.push_back(r); };
    player.play(sine(16000, 1, 440, 10.0));
    // Starting a second sound ends the first as stopped, and stop() ends the second, which gives
    // two reasons. Both sounds last 10 s and processUntil gives up after 5 s, so neither can pass
    // by running to its end.
    player.play(sine(16000, 1, 440, 10.0));
    player.stop();
    EXPECT_FALSE(player.isPlaying());
    ASSERT_TRUE(processUntil([&] { return reasons.size() == 2; }));
    EXPECT_EQ(reasons, (std::vector<int>{Player::kStopped, Player::kStopped}));
}

TEST_F(Devices, AThrowingFinishedHandlerIsContained) {
    use(DeviceChoice::Kind::NullInstant);
    Player player;
    int calls = 0;
    // The count goes up before the throw, so it records the call even though the handler fails.
    // The second play then shows that the player still works and still reports.
    player.onFinished = [&](int) { ++calls; throw std::runtime_error("handler failure"); };
    player.play(sine(16000, 1, 440, 0.1));
    ASSERT_TRUE(processUntil([&] { return calls == 1; }));
    player.play(sine(16000, 1, 440, 0.1));
    EXPECT_TRUE(processUntil([&] { return calls == 2; }));
}

TEST_F(Devices, WaitKeepsTimersRunning) {
    use(DeviceChoice::Kind::Null);
    Player player;
    bool timerRan = false;
    // Due at 50 ms, well inside the 300 ms sound, so it can fire during the wait only if the wait
    // keeps the event loop turning.
    QTimer::singleShot(50, [&] { timerRan = true; });
    player.play(sine(16000, 1, 440, 0.3));
    player.waitUntilFinished();
    EXPECT_TRUE(timerRan);
}

// Test samples that are never zero, so they cannot be mistaken for silence: index 0 gives 1, index
// 29999 gives 30000, and index 30000 starts again at 1. The 4000 samples used below are all
// different, so a lost, repeated or swapped one shows.
std::vector<int16_t> ramp(std::size_t n) {
    std::vector<int16_t> s(n);
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<int16_t>(1 + i % 30000);
    return s;
}

TEST_F(Devices, FileFedMicrophoneDeliversTheFileThenSilence) {
    const std::string path = m_dir.filePath("say.wav").toStdString();
    const auto spoken = ramp(4000);  // a quarter of a second
    ASSERT_TRUE(writeWav(path, Pcm{16000, 1, spoken}));
    use(DeviceChoice::Kind::File, path);
    EXPECT_TRUE(microphoneHasPendingInput());

    Recorder recorder;
    std::vector<int16_t> heard;
    std::size_t largestChunk = 0;
    recorder.onSamples = [&](const int16_t* s, std::size_t n) {
        heard.insert(heard.end(), s, s + n);
        largestChunk = std::max(largestChunk, n);
    };
    ASSERT_TRUE(recorder.start());
    EXPECT_TRUE(recorder.isRunning());
    EXPECT_EQ(activeStreams(), 1);
    // 8000 samples are half a second at 16 kHz: the 4000 of the file, then at least 4000 of the
    // silence that follows.
    ASSERT_TRUE(processUntil([&] { return heard.size() >= 8000; }));
    recorder.stop();
    EXPECT_EQ(activeStreams(), 0);

    EXPECT_EQ(std::vector<int16_t>(heard.begin(), heard.begin() + 4000), spoken);
    EXPECT_TRUE(std::all_of(heard.begin() + 4000, heard.end(), [](int16_t v) { return v == 0; }));
    // 320 samples at 16000 a second are exactly 20 ms.
    EXPECT_LE(largestChunk, 320u) << "chunks of about 20 ms";
    EXPECT_FALSE(microphoneHasPendingInput());
}

TEST_F(Devices, SayNextIsHeardAfterTheSilenceBegan) {
    use(DeviceChoice::Kind::Null);
    const std::string path = m_dir.filePath("next.wav").toStdString();
    ASSERT_TRUE(writeWav(path, sine(8000, 2, 500, 0.1)));  // converted to 16 kHz mono: 1600 samples
    Recorder recorder;
    std::vector<int16_t> heard;
    recorder.onSamples = [&](const int16_t* s, std::size_t n) { heard.insert(heard.end(), s, s + n); };
    ASSERT_TRUE(recorder.start());
    ASSERT_TRUE(processUntil([&] { return heard.size() >= 640; }));
    EXPECT_TRUE(std::all_of(heard.begin(), heard.end(), [](int16_t v) { return v == 0; }));
    // Kept as an index, not an iterator, because the vector goes on growing and may move its
    // storage.
    const std::size_t before = heard.size();
    sayNext(path);
    EXPECT_TRUE(microphoneHasPendingInput());
    ASSERT_TRUE(processUntil([&] { return !microphoneHasPendingInput(); }));
    const auto loud = std::count_if(heard.begin() + static_cast<std::ptrdiff_t>(before), heard.end(),
                                    [](int16_t v) { return std::abs(v) > 1000; });
    // A sine of amplitude 12000 is above 1000 in size for about 95% of its length, so roughly 1500
    // of the 1600 samples count as loud. Asking for 800 leaves room for a last chunk and softened
    // edges.
    EXPECT_GT(loud, 800);
}

}  // namespace
}  // namespace termix::audio
