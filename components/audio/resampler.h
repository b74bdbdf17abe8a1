// Sample-rate and channel conversion of 16-bit PCM (windowed-sinc resampling).
#pragma once

#include "audio/audio_device.h"

namespace termix::audio {

// The average of all channels, one channel out.
Pcm mixToMono(const Pcm& pcm);
// The same sound at another rate; band-limited so that downsampling does not alias.
Pcm resample(const Pcm& pcm, int targetRate);
// Mono or multi-channel to the given channel count (mono is copied to every channel; more channels are mixed).
Pcm toChannels(const Pcm& pcm, int channels);

}  // namespace termix::audio
