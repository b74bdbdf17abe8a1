// Helpers of the audio tests: synthetic sounds, a private folder, waiting in the event loop.
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <numbers>

#include "audio/audio_device.h"

namespace termix::audio::testing {

inline Pcm sine(int rate, int channels, double frequency, double seconds, double amplitude = 12000.0) {
    Pcm pcm{rate, channels, {}};
    const auto frames = static_cast<std::size_t>(rate * seconds);
    for (std::size_t f = 0; f < frames; ++f) {
        const auto v = static_cast<int16_t>(amplitude * std::sin(2.0 * std::numbers::pi * frequency * f / rate));
        for (int c = 0; c < channels; ++c) pcm.samples.push_back(v);
    }
    return pcm;
}

// Runs the event loop until done() or the deadline; returns done().
inline bool processUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

}  // namespace termix::audio::testing
