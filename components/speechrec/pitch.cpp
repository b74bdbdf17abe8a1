// Pitch per 10 ms frame: a window of 20 ms from the frame on, of the signal band-limited to where
// voicing lives. Above 150 Hz, so that rumble (brown noise), which is correlated at every lag, is
// not taken for a pitch; below 900 Hz, so that hiss does not drown the voice's periods: white noise
// has most of its power above, and a differenced signal (the first version) raised it further, so
// that right phrases at 10 dB SNR had almost no voiced frame.
#include "pitch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "voice_detector.h"

namespace termix::speechrec {
namespace {

// A Butterworth second-order section at 16 kHz (bilinear transform), direct form I.
class Biquad {
public:
    Biquad(double hz, bool highPass) {
        const double w = 2 * std::numbers::pi * hz / 16000, alpha = std::sin(w) / std::numbers::sqrt2, c = std::cos(w);
        const double a0 = 1 + alpha;
        m_b0 = m_b2 = (highPass ? 1 + c : 1 - c) / 2 / a0;
        m_b1 = (highPass ? -(1 + c) : 1 - c) / a0;
        m_a1 = -2 * c / a0;
        m_a2 = (1 - alpha) / a0;
    }
    double operator()(double x) {
        const double y = m_b0 * x + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
        m_x2 = m_x1, m_x1 = x, m_y2 = m_y1, m_y1 = y;
        return y;
    }

private:
    double m_b0, m_b1, m_b2, m_a1, m_a2, m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

}  // namespace

Pitch::Pitch(const std::vector<int16_t>& pcm) : m_pcm(pcm.size()) {
    // Fourth order at each edge: 24 dB an octave.
    Biquad high1(150, true), high2(150, true), low1(900, false), low2(900, false);
    for (size_t i = 0; i < pcm.size(); ++i) m_pcm[i] = low2(low1(high2(high1(double(pcm[i])))));
    for (size_t at = 0; at + kWindow + kMaxLag <= m_pcm.size(); at += kFrameSamples) {
        double e = 0;
        for (size_t i = 0; i < kWindow; ++i) e += m_pcm[at + i] * m_pcm[at + i];
        m_energy.push_back(e);
    }
    m_loudest = m_energy.empty() ? 0 : *std::max_element(m_energy.begin(), m_energy.end());
}

bool Pitch::voiced(size_t f) const {
    if (f >= m_energy.size() || m_energy[f] <= 0) return false;
    const double* x = m_pcm.data() + f * kFrameSamples;
    double best = 0;
    for (size_t lag = kMinLag; lag <= kMaxLag; ++lag) {
        double xy = 0, yy = 0;
        for (size_t i = 0; i < kWindow; ++i) {
            xy += x[i] * x[i + lag];
            yy += x[i + lag] * x[i + lag];
        }
        if (yy > 0) best = std::max(best, xy / std::sqrt(m_energy[f] * yy));
    }
    return best > 0.6;
}

}  // namespace termix::speechrec
