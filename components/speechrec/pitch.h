// Whether a 10 ms frame of 16 kHz audio has a pitch: what tells a voice from hiss, rumble and
// noise bursts that a phone loop and a phrase may fit alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace termix::speechrec {

class Pitch {
public:
    explicit Pitch(const std::vector<int16_t>& pcm);
    size_t frames() const { return m_energy.size(); }
    // Within 30 dB of the loudest frame (the frames past the last whole window are not).
    bool loud(size_t f) const { return f < m_energy.size() && m_energy[f] > 0 && m_energy[f] >= m_loudest * 1e-3; }
    // A clear period of 2.5 to 12.5 ms (80 to 400 Hz) in the normalised autocorrelation.
    bool voiced(size_t f) const;

private:
    static constexpr size_t kWindow = 320, kMinLag = 40, kMaxLag = 200;
    std::vector<double> m_pcm, m_energy;
    double m_loudest = 0;
};

}  // namespace termix::speechrec
