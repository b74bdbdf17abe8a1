// The noise floor falls at once to quieter frames and rises slowly, hardly at all during speech.
#include "voice_detector.h"

#include <algorithm>
#include <cmath>

namespace termix::speechrec {

double frameLevel(const int16_t* frame, size_t count) {
    double sum = 0;
    for (size_t i = 0; i < count; ++i) sum += double(frame[i]) * frame[i];
    const double rms = count ? std::sqrt(sum / double(count)) / 32768.0 : 0;
    return rms > 0 ? std::max(-96.0, 20 * std::log10(rms)) : -96.0;
}

std::vector<double> frameLevels(const std::vector<int16_t>& pcm) {
    std::vector<double> levels;
    levels.reserve(pcm.size() / kFrameSamples);
    for (size_t at = 0; at + kFrameSamples <= pcm.size(); at += kFrameSamples) levels.push_back(frameLevel(pcm.data() + at));
    return levels;
}

VoiceDetector::Frame VoiceDetector::push(const int16_t* samples) {
    Frame f;
    f.level = frameLevel(samples);
    if (!m_started) {
        m_floor = f.level;
        m_started = true;
    }
    // A steady noise (fan, hiss) varies little from frame to frame, so speech stands out of it at a
    // few dB; a restless one (traffic, a quiet room's clicks) needs more before it counts.
    const double onsetDb = std::clamp(kSpreadFactor * m_spread + 4, kMinOnsetDb, kOnsetDb);
    const double voicedDb = std::clamp(kSpreadFactor * m_spread + 1, kMinVoicedDb, kVoicedDb);
    f.onset = f.level > std::max(m_floor + onsetDb, kMinimumDb);
    f.voiced = f.level > std::max(m_floor + voicedDb, kMinimumDb - 6);
    if (!f.voiced) m_spread += 0.02 * (std::min(std::abs(f.level - m_floor), 10.0) - m_spread);
    if (f.level < m_floor) m_floor += 0.5 * (f.level - m_floor);
    else if (!f.voiced) m_floor += 0.02 * (f.level - m_floor);
    else m_floor += 0.0005 * (f.level - m_floor);  // a lasting noise is learned within seconds
    return f;
}

}  // namespace termix::speechrec
