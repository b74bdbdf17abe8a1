// A voice keeps its pitch in the noise a learner's room has, down to 10 dB SNR; hiss, rumble and
// pink noise alone have next to none (chance peaks of band-limited noise in a few frames; the
// recogniser asks for 15 % of the words' loud frames). Synthetic signals, so the margins are the
// method's, not a voice's.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "pitch.h"

using namespace termix::speechrec;

namespace {

constexpr int kRate = 16000;

// A vowel-like sound: a glottal pulse train (its pitch gliding from 110 to 180 Hz) through two
// formant resonances (700 and 1200 Hz), as a voice's energy lies mostly below 1.5 kHz.
std::vector<double> vowel(double seconds) {
    std::vector<double> out(size_t(seconds * kRate));
    double phase = 0, y1 = 0, y2 = 0, z1 = 0, z2 = 0;
    auto resonator = [](double f, double bw, double& a1, double& a2) {
        const double r = std::exp(-std::numbers::pi * bw / kRate);
        a1 = 2 * r * std::cos(2 * std::numbers::pi * f / kRate);
        a2 = -r * r;
    };
    double a1, a2, b1, b2;
    resonator(700, 130, a1, a2);
    resonator(1200, 150, b1, b2);
    for (size_t i = 0; i < out.size(); ++i) {
        const double f0 = 110 + 70 * double(i) / double(out.size());
        phase += f0 / kRate;
        double pulse = 0;
        if (phase >= 1) phase -= 1, pulse = 1;
        const double y = pulse + a1 * y1 + a2 * y2;
        y2 = y1, y1 = y;
        const double z = y + b1 * z1 + b2 * z2;
        z2 = z1, z1 = z;
        out[i] = z;
    }
    return out;
}

enum class Colour { White, Pink, Brown };

std::vector<double> noise(double seconds, Colour colour, unsigned seed) {
    std::mt19937 random(seed);
    std::normal_distribution<double> gauss;
    std::vector<double> out(size_t(seconds * kRate));
    double b0 = 0, b1 = 0, b2 = 0, brown = 0;
    for (double& s : out) {
        const double w = gauss(random);
        switch (colour) {
        case Colour::White: s = w; break;
        case Colour::Pink:  // three poles: within a dB of 1/f over the speech band
            b0 = 0.99765 * b0 + w * 0.0990460;
            b1 = 0.96300 * b1 + w * 0.2965164;
            b2 = 0.57000 * b2 + w * 1.0526913;
            s = b0 + b1 + b2 + w * 0.1848;
            break;
        case Colour::Brown: s = brown = 0.998 * brown + w; break;
        }
    }
    return out;
}

double rms(const std::vector<double>& x) {
    double e = 0;
    for (double v : x) e += v * v;
    return std::sqrt(e / double(x.size()));
}

// speech + noise at snrDb below it (no speech: the noise alone), at about -20 dBFS.
std::vector<int16_t> mix(const std::vector<double>& speech, const std::vector<double>& noise, double snrDb) {
    const double noiseGain = speech.empty() ? 1 / rms(noise) : rms(speech) / rms(noise) * std::pow(10, -snrDb / 20);
    const double total = speech.empty() ? 1 : std::sqrt(1 + std::pow(10, -snrDb / 10)) * rms(speech);
    const double scale = 3000 / total;
    std::vector<int16_t> out(noise.size());
    for (size_t i = 0; i < out.size(); ++i) {
        const double s = (i < speech.size() ? speech[i] : 0) + noise[i] * noiseGain;
        out[i] = int16_t(std::lround(std::clamp(s * scale, -32768.0, 32767.0)));
    }
    return out;
}

double voicedShare(const std::vector<int16_t>& pcm) {
    const Pitch pitch(pcm);
    int loud = 0, voiced = 0;
    for (size_t f = 0; f < pitch.frames(); ++f) {
        if (!pitch.loud(f)) continue;
        ++loud;
        voiced += pitch.voiced(f) ? 1 : 0;
    }
    return loud ? double(voiced) / loud : 0;
}

}  // namespace

TEST(PitchTest, AVoiceKeepsItsPitchInNoise) {
    const struct {
        const char* name;
        Colour colour;
        double snr;
    } cases[] = {
        {"white 20 dB", Colour::White, 20}, {"white 10 dB", Colour::White, 10}, {"white 5 dB", Colour::White, 5},
        {"pink 10 dB", Colour::Pink, 10},   {"brown 10 dB", Colour::Brown, 10},
    };
    const auto speech = vowel(1.0);
    EXPECT_GT(voicedShare(mix(speech, noise(1.0, Colour::White, 1), 60)), 0.9) << "clean";
    for (const auto& c : cases) EXPECT_GT(voicedShare(mix(speech, noise(1.0, c.colour, 2), c.snr)), 0.6) << c.name;
}

TEST(PitchTest, NoiseAloneHasNone) {
    for (const Colour colour : {Colour::White, Colour::Pink, Colour::Brown})
        for (const unsigned seed : {3u, 4u, 5u})
            EXPECT_LT(voicedShare(mix({}, noise(2.0, colour, seed), 0)), 0.08) << int(colour) << " seed " << seed;
}
