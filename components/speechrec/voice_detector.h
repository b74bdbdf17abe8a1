// Energy-based voice activity detection on 10 ms frames with an adaptive noise floor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace termix::speechrec {

inline constexpr int kSampleRate = 16000;
inline constexpr size_t kFrameSamples = 160;  // 10 ms

// The level of a frame in dBFS (RMS; digital silence gives -96).
double frameLevel(const int16_t* frame, size_t count = kFrameSamples);
// The level of each whole 10 ms frame of the audio.
std::vector<double> frameLevels(const std::vector<int16_t>& pcm);

class VoiceDetector {
public:
    struct Frame {
        double level = -96;  // dBFS
        bool onset = false;  // loud enough to begin speech
        bool voiced = false; // loud enough to continue speech (lower, for hysteresis)
    };
    Frame push(const int16_t* frame);
    double noiseFloor() const { return m_floor; }

    // Speech begins some dB above the floor and continues while it stays a little less above it:
    // kSpreadFactor times the frames' usual distance from the floor while there is no speech,
    // plus 4 (1 to continue), kept within kMinOnsetDb..kOnsetDb (kMinVoicedDb..kVoicedDb).
    // Nothing below kMinimumDb counts, however quiet the room.
    static constexpr double kSpreadFactor = 2;
    static constexpr double kOnsetDb = 14;
    static constexpr double kMinOnsetDb = 7;
    static constexpr double kVoicedDb = 8;
    static constexpr double kMinVoicedDb = 4;
    static constexpr double kMinimumDb = -50;

private:
    double m_floor = 0;
    double m_spread = 3;  // mean |level - floor| of the frames without speech, dB
    bool m_started = false;
};

}  // namespace termix::speechrec
