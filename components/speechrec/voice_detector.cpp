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

VoiceDetector::Frame VoiceDetector::push(const int16_t* samples) {
    Frame f;
    f.level = frameLevel(samples);
    if (!m_started) {
        m_floor = f.level;
        m_started = true;
    }
    f.onset = f.level > std::max(m_floor + kOnsetDb, kMinimumDb);
    f.voiced = f.level > std::max(m_floor + kVoicedDb, kMinimumDb - 6);
    if (f.level < m_floor) m_floor += 0.5 * (f.level - m_floor);
    else if (!f.voiced) m_floor += 0.02 * (f.level - m_floor);
    else m_floor += 0.0005 * (f.level - m_floor);  // a lasting noise is learned within seconds
    return f;
}

}  // namespace termix::speechrec
