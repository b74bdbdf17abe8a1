// The take's state machine: listening (with a pre-roll), speaking, done.
#include "take.h"

#include <algorithm>
#include <cmath>

namespace termix::speechrec {

// Cuts incoming audio into 10 ms frames, runs each through the voice detector and returns the
// resulting events in order. While listening, an onset is held as a candidate with its pre-roll
// until enough loud frames confirm it; only then is the recogniser made and given that audio.
// While speaking, silence, a complete phrase or a time limit leads to finish(), which trims the
// audio, collects the outcome and sets the file level. The frame counter is the clock for every
// timeout, at 100 frames a second.
Take::Take(TakeSettings settings, RecogniserFactory recogniser)
    : m_settings(settings), m_makeRecogniser(std::move(recogniser)) {}

std::vector<TakeEvent> Take::feed(const int16_t* samples, size_t count) {
    std::vector<TakeEvent> out;
    size_t i = 0;
    // Frames run on across block borders. At 160 samples a frame, 100 pending samples and a block
    // of 400 give one frame from the first 60, two more from the next 320, and 20 left pending.
    if (!m_pending.empty()) {
        const size_t take = std::min(count, kFrameSamples - m_pending.size());
        m_pending.insert(m_pending.end(), samples, samples + take);
        i = take;
        if (m_pending.size() == kFrameSamples) {
            std::vector<int16_t> f = std::move(m_pending);
            m_pending.clear();
            frame(f.data(), out);
        }
    }
    for (; i + kFrameSamples <= count && m_state != State::Done; i += kFrameSamples) frame(samples + i, out);
    // If the block was too small to complete the pending frame, i equals count here, so the
    // samples gathered so far are not overwritten.
    if (i < count && m_state != State::Done) m_pending.assign(samples + i, samples + count);
    return out;
}

void Take::frame(const int16_t* samples, std::vector<TakeEvent>& out) {
    if (m_state == State::Done) return;
    const VoiceDetector::Frame f = m_detector.push(samples);
    ++m_frame;
    m_levelPeak = std::max(m_levelPeak, f.level);
    if (m_frame % 5 == 0) {  // 20 level reports a second
        // Maps the loudest of the last five frames from -60..0 dB to 0..100: -15 dB gives 75.
        const int volume = int(std::lround(std::clamp((m_levelPeak + 60.0) * 100.0 / 60.0, 0.0, 100.0)));
        out.push_back({TakeEvent::Kind::AudioLevel, m_state == State::Speaking ? 1 : 0, volume, {}});
        m_levelPeak = -96;
    }
    if (m_state == State::Listening) listen(f, samples, out);
    else speak(f, samples, out);
}

void Take::listen(const VoiceDetector::Frame& f, const int16_t* samples, std::vector<TakeEvent>& out) {
    std::vector<int16_t> frameCopy(samples, samples + kFrameSamples);
    if (m_candidate.empty() && f.onset) {
        // The pre-roll does not yet hold the current frame, so its size is exactly the number of
        // frames before the onset, which begin() needs to measure the noise.
        m_candidate.assign(m_preRoll.begin(), m_preRoll.end());
        m_candidatePreRoll = m_candidate.size();
        m_candidateLoud = m_candidateQuiet = 0;
    }
    if (!m_candidate.empty()) {
        m_candidate.push_back(frameCopy);
        m_utteranceLevels.push_back(f.level);
        // Loud frames need not be consecutive. A voiced frame below the onset level changes
        // neither count, and only an onset-loud one resets the quiet count.
        if (f.onset) {
            ++m_candidateLoud;
            m_candidateQuiet = 0;
        } else if (!f.voiced) {
            ++m_candidateQuiet;
        }
        if (m_candidateLoud >= kConfirmFrames) {
            startSpeech(out);
            return;
        }
        if (m_candidateQuiet >= kBurstGapFrames) {  // too short to be speech
            m_candidate.clear();
            m_utteranceLevels.clear();
            m_hadBurst = true;
            // The gap that ended the burst counts towards the utterance timeout: with 2 s, 25 of
            // the 200 quiet frames have already passed. Before a first burst only the absolute
            // timeout can end the listening.
            m_quietSinceBurst = m_candidateQuiet;
        }
    } else if (m_hadBurst) {
        m_quietSinceBurst = f.voiced ? 0 : m_quietSinceBurst + 1;
    }
    // Candidate frames enter the pre-roll too, so an onset soon after a dropped burst still has
    // audio before it.
    m_preRoll.push_back(std::move(frameCopy));
    if (m_preRoll.size() > kPreRollFrames) m_preRoll.pop_front();
    const size_t absolute = frames(m_settings.absoluteTimeout);
    if ((absolute && m_frame >= absolute) ||
        (m_hadBurst && m_candidate.empty() && m_quietSinceBurst >= frames(std::max(0.1, m_settings.utteranceTimeout))))
        finish(kReasonNothingKept, out);
}

void Take::startSpeech(std::vector<TakeEvent>& out) {
    m_state = State::Speaking;
    m_speechStart = m_frame;
    m_lastVoiced = m_frame;
    // Keep only the levels of the pre-roll frames actually kept.
    m_utteranceLevels.erase(m_utteranceLevels.begin(),
                            m_utteranceLevels.end() - std::min(m_utteranceLevels.size(), m_candidate.size()));
    // Pre-roll frames have no measured level, so they are padded to keep one level per frame: 30
    // pre-roll and 12 loud frames make 42 frames with 12 levels, and 30 entries of -96 go in
    // front.
    m_utteranceLevels.insert(m_utteranceLevels.begin(), m_candidate.size() - m_utteranceLevels.size(), -96.0);
    for (const auto& f : m_candidate) m_utterance.insert(m_utterance.end(), f.begin(), f.end());
    m_candidate.clear();
    m_preRoll.clear();
    out.push_back({TakeEvent::Kind::SpeechStarted, 0, 0, {}});
    if (m_makeRecogniser) {
        m_recogniser = m_makeRecogniser();
        // If decoding cannot start, the take goes on as a plain recording without an outcome.
        if (m_recogniser && !m_recogniser->begin(m_utterance, m_candidatePreRoll)) m_recogniser.reset();
        if (m_recogniser) m_recogniser->feed(m_utterance.data(), m_utterance.size());
    }
}

void Take::speak(const VoiceDetector::Frame& f, const int16_t* samples, std::vector<TakeEvent>& out) {
    m_utterance.insert(m_utterance.end(), samples, samples + kFrameSamples);
    m_utteranceLevels.push_back(f.level);
    if (m_recogniser) m_recogniser->feed(samples, kFrameSamples);
    if (f.voiced) {
        m_lastVoiced = m_frame;
        // New voice reopens the phrase check, which is made once per pause. With 0.5 s it comes at
        // the 50th silent frame; if the words are no phrase then, the full timeout decides.
        m_partialChecked = false;
    }
    const size_t silence = m_frame - m_lastVoiced;
    // A pause long enough for the words so far to be a phrase: the recogniser starts its work
    // after the utterance now, while the timeout runs.
    if (m_recogniser && silence == kPauseFrames) m_recogniser->speechPaused();
    if (m_recogniser && m_settings.fireRecogUpdate && m_frame % 20 == 0) {
        std::string words = m_recogniser->partialWords();
        if (!words.empty() && words != m_lastUpdate) {
            m_lastUpdate = words;
            out.push_back({TakeEvent::Kind::Update, 2, 0, words});
        }
    }
    if (silence >= frames(std::max(0.1, m_settings.utteranceTimeout))) return finish(kReasonUtteranceComplete, out);
    // A complete phrase need not wait for the full utterance timeout.
    if (m_recogniser && !m_partialChecked && m_settings.partialPhraseTimeout > 0 &&
        silence >= frames(m_settings.partialPhraseTimeout)) {
        m_partialChecked = true;
        if (m_recogniser->partialPhrase()) return finish(kReasonUtteranceComplete, out);
    }
    // A timeout of zero or less becomes 0 frames, which switches that limit off.
    const size_t relative = frames(m_settings.relativeTimeout), absolute = frames(m_settings.absoluteTimeout);
    if ((relative && m_frame - m_speechStart >= relative) || (absolute && m_frame >= absolute))
        finish(kReasonTimeout, out);
}

void Take::finish(int reason, std::vector<TakeEvent>& out) {
    m_state = State::Done;
    if (reason != kReasonNothingKept) {
        // The file ends a short tail after the last voiced frame.
        const size_t keptFrames = std::min(m_utterance.size() / kFrameSamples,
                                           m_utterance.size() / kFrameSamples - (m_frame - m_lastVoiced) + kTailFrames);
        // With 300 frames of which the last 200 are silent, 300 - 200 + 30 = 130 remain. With
        // fewer than 30 silent frames the minimum keeps them all.
        m_utterance.resize(keptFrames * kFrameSamples);
        m_utteranceLevels.resize(std::min(m_utteranceLevels.size(), keptFrames));
        // The recogniser was fed the captured samples, so the scaling below affects the kept audio
        // but not the verdict.
        if (m_recogniser) m_outcome = m_recogniser->end();
        applyFileLevel(m_utterance, m_utteranceLevels, m_settings.outputFileLevel);
    } else {
        m_utterance.clear();
    }
    out.push_back({TakeEvent::Kind::Finished, 0, reason, {}});
}

void applyFileLevel(std::vector<int16_t>& pcm, const std::vector<double>& frameLevels, double level) {
    if (level >= 0 || pcm.empty() || frameLevels.empty()) return;
    const double loudest = *std::max_element(frameLevels.begin(), frameLevels.end());
    double energy = 0;
    size_t voiced = 0;
    for (double l : frameLevels)
        if (l > loudest - 20) {
            // Averages power, not decibels, over frames within 20 dB of the loudest, so that
            // pauses do not pull the speech level down.
            energy += std::pow(10.0, l / 10.0);
            ++voiced;
        }
    if (!voiced || energy <= 0) return;
    const double speechDb = 10 * std::log10(energy / double(voiced));
    // Starting at 1 keeps the logarithm finite when all samples are zero.
    int peak = 1;
    for (int16_t s : pcm) peak = std::max(peak, std::abs(int(s)));
    const double peakDb = 20 * std::log10(peak / 32768.0);
    // The peak is held 1 dB below full scale. Speech at -30 dB with a peak of -12 dB and a target
    // of -15 could take 15 dB but gets 11, a factor of about 3.5.
    const double gainDb = std::clamp(std::min(level - speechDb, -1.0 - peakDb), -40.0, 30.0);
    const double gain = std::pow(10.0, gainDb / 20.0);
    for (int16_t& s : pcm) s = int16_t(std::clamp(std::lround(s * gain), -32768L, 32767L));
}

}  // namespace termix::speechrec
