// One take: listening, speech detection, the utterance with its pre-roll, timeouts and the
// decoder fed as the audio comes. Pure logic, driven by samples; no threads or devices.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "utterance_recogniser.h"
#include "voice_detector.h"

namespace termix::speechrec {

struct TakeSettings {
    double absoluteTimeout = 30;      // s from the start of the take; <= 0: none
    double relativeTimeout = 20;      // s from the start of speech; <= 0: none
    double utteranceTimeout = 2;      // s of silence that ends an utterance
    double partialPhraseTimeout = 0.5;  // s of silence that ends an utterance already an active phrase
    double outputFileLevel = -15;     // dBFS speech level of the kept file; >= 0: as captured
    bool fireRecogUpdate = false;     // partial hypotheses while decoding
};

// RecordingFinished reasons.
inline constexpr int kReasonUtteranceComplete = 0;
inline constexpr int kReasonTimeout = 2;
inline constexpr int kReasonNothingKept = 3;

struct TakeEvent {
    enum class Kind { AudioLevel, SpeechStarted, Update, Finished } kind;
    int status = 0;     // AudioLevel: 1 while speech runs, else 0
    int value = 0;      // AudioLevel: volume 0..100; Finished: the reason
    std::string words;  // Update: the partial hypothesis
};

class Take {
public:
    using RecogniserFactory = std::function<std::unique_ptr<UtteranceRecogniser>()>;
    // recogniser: null for record only; called when speech begins.
    Take(TakeSettings settings, RecogniserFactory recogniser);

    // Feeds captured audio (16 kHz mono); returns what happened, in order. Nothing after Finished.
    std::vector<TakeEvent> feed(const int16_t* samples, size_t count);
    bool finished() const { return m_state == State::Done; }

    // After a kept Finished: the utterance with its pre-roll and a short tail, at the file level.
    const std::vector<int16_t>& utterance() const { return m_utterance; }
    // After Finished in recognition mode with an utterance: the outcome.
    const std::optional<RecognitionOutcome>& outcome() const { return m_outcome; }
    const UtteranceRecogniser* recogniser() const { return m_recogniser.get(); }
    // Seconds of audio consumed, and how long after the end of speech the take ended.
    double seconds() const { return double(m_frame) / 100.0; }

    static constexpr size_t kPreRollFrames = 30;   // 300 ms
    static constexpr size_t kConfirmFrames = 12;   // 120 ms of onset-loud frames confirm speech
    static constexpr size_t kBurstGapFrames = 25;  // a quiet gap this long ends an unconfirmed burst
    static constexpr size_t kTailFrames = 30;      // kept after the last voiced frame
    static constexpr size_t kPauseFrames = 20;     // silence after which the recogniser may start its late work

private:
    enum class State { Listening, Speaking, Done };
    void frame(const int16_t* samples, std::vector<TakeEvent>& out);
    void listen(const VoiceDetector::Frame& f, const int16_t* samples, std::vector<TakeEvent>& out);
    void speak(const VoiceDetector::Frame& f, const int16_t* samples, std::vector<TakeEvent>& out);
    void startSpeech(std::vector<TakeEvent>& out);
    void finish(int reason, std::vector<TakeEvent>& out);
    size_t frames(double seconds) const { return seconds > 0 ? size_t(seconds * 100 + 0.5) : 0; }

    TakeSettings m_settings;
    RecogniserFactory m_makeRecogniser;
    std::unique_ptr<UtteranceRecogniser> m_recogniser;
    VoiceDetector m_detector;
    State m_state = State::Listening;
    std::vector<int16_t> m_pending;       // samples short of a frame
    std::deque<std::vector<int16_t>> m_preRoll;
    std::vector<std::vector<int16_t>> m_candidate;  // an onset not yet confirmed, with its pre-roll
    size_t m_candidateLoud = 0, m_candidateQuiet = 0;
    size_t m_candidatePreRoll = 0;  // of m_candidate's frames, those from before the onset
    bool m_hadBurst = false;
    size_t m_quietSinceBurst = 0;
    std::vector<int16_t> m_utterance;
    std::vector<double> m_utteranceLevels;  // per frame of m_utterance
    size_t m_frame = 0, m_speechStart = 0, m_lastVoiced = 0;
    bool m_partialChecked = false;
    std::string m_lastUpdate;
    double m_levelPeak = -96;
    std::optional<RecognitionOutcome> m_outcome;
};

// Scales the utterance so that its voiced frames reach level dBFS (RMS), never clipping.
void applyFileLevel(std::vector<int16_t>& pcm, const std::vector<double>& frameLevels, double level);

}  // namespace termix::speechrec
