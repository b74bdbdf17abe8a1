// The file-fed microphone: queued sound files heard in turn, then silence.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace termix::audio {

// Drops everything queued.
void clearMicrophoneQueue();
// Queues a file, read as 16 kHz mono when its turn comes.
void queueMicrophoneFile(const std::string& path);
// Fills count samples: queued sound first, silence after it.
void takeMicrophoneSamples(int16_t* out, std::size_t count);

}  // namespace termix::audio
