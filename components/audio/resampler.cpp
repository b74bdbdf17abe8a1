// Windowed-sinc resampler: a Blackman-windowed sinc with 32 zero crossings each side, from a table.
#include "audio/resampler.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace termix::audio {

namespace {

// Converts 16-bit PCM between sample rates and channel counts. resample() takes the channels one
// after another, and resampleChannel() makes each output sample a weighted sum of the input frames
// around its position, with weights looked up through kernel(). Changing the channel count goes
// through mixToMono() first. Sound that already fits, or a request with an unusable rate or
// channel count, comes back as an unchanged copy.
constexpr int kZeroCrossings = 32;
// The passband ends a little below the Nyquist frequency so the transition band stays beneath it.
constexpr double kCutoffMargin = 0.9;
// Kernel resolution: table points per zero crossing, linearly interpolated between.
constexpr int kTableResolution = 512;

double blackman(double x) {  // x in [-1, 1]
    const double a = std::numbers::pi * (x + 1.0);
    return 0.42 - 0.5 * std::cos(a) + 0.08 * std::cos(2.0 * a);
}

double sinc(double x) {
    // At the centre the quotient would be 0/0; its limit is 1.
    if (std::abs(x) < 1e-9) return 1.0;
    const double px = std::numbers::pi * x;
    return std::sin(px) / px;
}

// The windowed sinc at u zero crossings from its centre, u in [0, kZeroCrossings].
double kernel(double u) {
    static const std::vector<double> table = [] {
        // 32 * 512 + 2 = 16386 points: index 16384 is the kernel's edge at u = 32, and the zero
        // after it gives interpolation there a right-hand neighbour.
        std::vector<double> t(kZeroCrossings * kTableResolution + 2);
        for (std::size_t i = 0; i < t.size(); ++i) {
            const double v = double(i) / kTableResolution;
            t[i] = v > kZeroCrossings ? 0.0 : sinc(v) * blackman(v / kZeroCrossings);
        }
        return t;
    }();
    const double pos = u * kTableResolution;
    const auto i = static_cast<std::size_t>(pos);
    if (i + 1 >= table.size()) return 0.0;
    const double frac = pos - double(i);
    return table[i] + (table[i + 1] - table[i]) * frac;
}

int16_t clampSample(double v) {
    // The kernel's negative lobes can push a sum past the loudest input sample, so it is limited
    // before narrowing, which would otherwise wrap it round.
    return static_cast<int16_t>(std::clamp(std::lround(v), -32768L, 32767L));
}

// One channel of interleaved input, resampled into the matching channel of the output.
void resampleChannel(const Pcm& in, int channel, double ratio, Pcm& out, std::size_t outFrames) {
    const auto inFrames = static_cast<long>(in.samples.size() / in.channels);
    // Downsampling widens the kernel: 48000 to 16000 Hz gives a ratio of 1/3, a cutoff of 0.3 and
    // a half width of about 107 input frames. Upsampling stays at 0.9 and about 36.
    const double cutoff = std::min(1.0, ratio) * kCutoffMargin;
    const double halfWidth = kZeroCrossings / cutoff;
    for (std::size_t n = 0; n < outFrames; ++n) {
        const double centre = double(n) / ratio;
        // Near either end the window is cut to the frames that exist, so what lies outside counts
        // as silence.
        const long first = std::max(0L, static_cast<long>(std::ceil(centre - halfWidth)));
        const long last = std::min(inFrames - 1, static_cast<long>(std::floor(centre + halfWidth)));
        double sum = 0.0;
        for (long k = first; k <= last; ++k)
            sum += in.samples[std::size_t(k) * in.channels + channel] * kernel(std::abs(double(k) - centre) * cutoff);
        // The stretched kernel's weights add up to about 1 / cutoff; this factor brings the level
        // back.
        out.samples[n * out.channels + channel] = clampSample(sum * cutoff);
    }
}

}  // namespace

Pcm mixToMono(const Pcm& pcm) {
    if (pcm.channels <= 1) return pcm;
    Pcm out{pcm.sampleRate, 1, {}};
    const std::size_t frames = pcm.samples.size() / pcm.channels;
    out.samples.resize(frames);
    for (std::size_t f = 0; f < frames; ++f) {
        long sum = 0;
        for (int c = 0; c < pcm.channels; ++c) sum += pcm.samples[f * pcm.channels + c];
        // Division truncates towards zero: samples -3 and 0 average to -1.
        out.samples[f] = static_cast<int16_t>(sum / pcm.channels);
    }
    return out;
}

Pcm toChannels(const Pcm& pcm, int channels) {
    if (channels <= 0 || pcm.channels == channels) return pcm;
    const Pcm mono = mixToMono(pcm);
    Pcm out{pcm.sampleRate, channels, {}};
    out.samples.reserve(mono.samples.size() * channels);
    for (int16_t s : mono.samples)
        for (int c = 0; c < channels; ++c) out.samples.push_back(s);
    return out;
}

Pcm resample(const Pcm& pcm, int targetRate) {
    if (targetRate <= 0 || pcm.sampleRate <= 0 || pcm.channels <= 0 || pcm.sampleRate == targetRate) return pcm;
    const double ratio = double(targetRate) / pcm.sampleRate;
    const std::size_t inFrames = pcm.samples.size() / pcm.channels;
    // Rounded to the nearest frame: 100 frames from 44100 to 16000 Hz become 36 (36.28).
    const auto outFrames = static_cast<std::size_t>(std::llround(double(inFrames) * ratio));
    Pcm out{targetRate, pcm.channels, std::vector<int16_t>(outFrames * pcm.channels)};
    for (int c = 0; c < pcm.channels; ++c) resampleChannel(pcm, c, ratio, out, outFrames);
    return out;
}

}  // namespace termix::audio
