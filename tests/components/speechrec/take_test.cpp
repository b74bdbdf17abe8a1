// Takes on synthetic sound: speech detection, pre-roll, the timeouts and the file level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "take.h"

using namespace termix::speechrec;

namespace {

std::vector<int16_t> tone(double seconds, double amplitude) {
    std::vector<int16_t> s(size_t(seconds * kSampleRate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = int16_t(amplitude * 32767 * std::sin(i * 2 * M_PI * 220 / kSampleRate));
    return s;
}
std::vector<int16_t> quiet(double seconds) { return tone(seconds, 0.0005); }
std::vector<int16_t> operator+(std::vector<int16_t> a, const std::vector<int16_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Result {
    std::vector<TakeEvent> events;
    int levels = 0, speechStarted = 0, reason = -1;
    double finishedAt = 0;
};

// Feeds in 20 ms chunks, like the microphone.
Result run(Take& take, const std::vector<int16_t>& audio) {
    Result r;
    for (size_t pos = 0; pos < audio.size() && !take.finished(); pos += 320) {
        for (const auto& e : take.feed(audio.data() + pos, std::min<size_t>(320, audio.size() - pos))) {
            r.events.push_back(e);
            if (e.kind == TakeEvent::Kind::AudioLevel) ++r.levels;
            if (e.kind == TakeEvent::Kind::SpeechStarted) ++r.speechStarted;
            if (e.kind == TakeEvent::Kind::Finished) {
                r.reason = e.value;
                r.finishedAt = take.seconds();
            }
        }
    }
    return r;
}

TakeSettings quick() {
    TakeSettings s;
    s.absoluteTimeout = 3;
    s.relativeTimeout = 2;
    s.utteranceTimeout = 0.5;
    return s;
}

}  // namespace

TEST(Take, SilenceEndsAtTheAbsoluteTimeoutWithNothingKept) {
    Take take(quick(), nullptr);
    const Result r = run(take, quiet(5));
    EXPECT_EQ(r.reason, kReasonNothingKept);
    EXPECT_EQ(r.speechStarted, 0);
    EXPECT_NEAR(r.finishedAt, 3.0, 0.02);
    EXPECT_NEAR(r.levels, 60, 1);  // 20 a second
    EXPECT_TRUE(take.utterance().empty());
}

TEST(Take, ABurstTooShortForSpeechKeepsNothing) {
    Take take(quick(), nullptr);
    const Result r = run(take, quiet(0.5) + tone(0.06, 0.5) + quiet(2));
    EXPECT_EQ(r.speechStarted, 0);
    EXPECT_EQ(r.reason, kReasonNothingKept);
    EXPECT_LT(r.finishedAt, 1.3);  // the burst, then the utterance timeout
}

TEST(Take, SpeechIsKeptWithItsPreRollAndEndsAfterTheUtteranceTimeout) {
    Take take(quick(), nullptr);
    const Result r = run(take, quiet(1) + tone(0.8, 0.3) + quiet(2));
    EXPECT_EQ(r.speechStarted, 1);
    EXPECT_EQ(r.reason, kReasonUtteranceComplete);
    EXPECT_NEAR(r.finishedAt, 1.8 + 0.5, 0.05);
    // Pre-roll 0.3 s + speech 0.8 s + tail 0.3 s.
    EXPECT_NEAR(double(take.utterance().size()) / kSampleRate, 1.4, 0.05);
    // The pre-roll is the quiet before the speech.
    int peak = 0;
    for (size_t i = 0; i < size_t(0.25 * kSampleRate); ++i) peak = std::max(peak, std::abs(int(take.utterance()[i])));
    EXPECT_LT(peak, 1000);
    // Volume reports rise while speech runs.
    int maxVolume = 0;
    for (const auto& e : r.events)
        if (e.kind == TakeEvent::Kind::AudioLevel) {
            EXPECT_GE(e.value, 0);
            EXPECT_LE(e.value, 100);
            maxVolume = std::max(maxVolume, e.value);
        }
    EXPECT_GT(maxVolume, 70);
}

TEST(Take, SpeechLongerThanTheRelativeTimeoutEndsTheTake) {
    Take take(quick(), nullptr);
    const Result r = run(take, quiet(0.5) + tone(4, 0.3));
    EXPECT_EQ(r.reason, kReasonTimeout);
    EXPECT_NEAR(r.finishedAt, 0.5 + 2.0, 0.2);
    EXPECT_FALSE(take.utterance().empty());
}

TEST(Take, SpeechStillRunningAtTheAbsoluteTimeoutIsKept) {
    TakeSettings s = quick();
    s.relativeTimeout = 0;  // none
    s.absoluteTimeout = 1.5;
    Take take(s, nullptr);
    const Result r = run(take, quiet(0.5) + tone(4, 0.3));
    EXPECT_EQ(r.reason, kReasonTimeout);
    EXPECT_NEAR(r.finishedAt, 1.5, 0.02);
}

TEST(Take, TheFileReachesTheOutputLevelWithoutClipping) {
    std::vector<int16_t> pcm = tone(1, 0.01);
    std::vector<double> levels(100, 20 * std::log10(0.01 / std::sqrt(2.0)));
    applyFileLevel(pcm, levels, -15);
    int peak = 0;
    for (int16_t s : pcm) peak = std::max(peak, std::abs(int(s)));
    EXPECT_NEAR(20 * std::log10(peak / std::sqrt(2.0) / 32768), -15, 0.5);

    std::vector<int16_t> loud = tone(1, 0.9);
    applyFileLevel(loud, std::vector<double>(100, -3.9), -1);  // would clip: limited to -1 dBFS peak
    for (int16_t s : loud) EXPECT_LE(std::abs(int(s)), 29300);

    std::vector<int16_t> raw = tone(0.1, 0.01), kept = raw;
    applyFileLevel(kept, std::vector<double>(10, -43), 0);  // 0 or above: as captured
    EXPECT_EQ(kept, raw);
}

namespace {

// Steady white noise (uniform, a fixed sequence) with RMS amplitude rms (full scale 1).
std::vector<int16_t> hiss(double seconds, double rms, uint32_t seed = 7) {
    std::vector<int16_t> s(size_t(seconds * kSampleRate));
    for (auto& x : s) {
        seed = seed * 1664525u + 1013904223u;
        x = int16_t(rms * std::sqrt(3.0) * 32767 * ((seed >> 8) / double(1 << 24) * 2 - 1));
    }
    return s;
}
std::vector<int16_t> mix(std::vector<int16_t> a, const std::vector<int16_t>& b) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) a[i] = int16_t(std::clamp(a[i] + b[i], -32768, 32767));
    return a;
}

}  // namespace

// Speech detection follows the noise it hears: in a steady hiss, a voice 10 dB above it is heard
// and ends when it stops; the hiss alone is never taken for speech.
TEST(Take, InSteadyNoiseSpeechTenDecibelsAboveIsHeardAndTheNoiseAloneIsNot) {
    const double noise = 0.02;                        // -34 dBFS
    const double voice = noise * std::sqrt(10.0) * std::sqrt(2.0);  // a sine 10 dB above it (RMS)
    {
        Take take(quick(), nullptr);
        const auto audio = mix(hiss(1.0, noise) + hiss(0.8, noise, 11) + hiss(2.0, noise, 13),
                               quiet(1.0) + tone(0.8, voice) + quiet(2.0));
        const Result r = run(take, audio);
        EXPECT_EQ(r.speechStarted, 1);
        EXPECT_EQ(r.reason, kReasonUtteranceComplete);
        EXPECT_NEAR(r.finishedAt, 1.8 + 0.5, 0.15);
    }
    {
        Take take(quick(), nullptr);
        const Result r = run(take, hiss(4.0, noise));
        EXPECT_EQ(r.speechStarted, 0);
        EXPECT_EQ(r.reason, kReasonNothingKept);
    }
}
