// The process-wide count of running playbacks and captures.
#include "audio/stream_count.h"

#include <atomic>

#include "audio/audio_device.h"

namespace termix::audio {

namespace {
std::atomic<int> g_streams{0};
}

void streamStarted() { ++g_streams; }
void streamEnded() { --g_streams; }
int activeStreams() { return g_streams.load(); }

}  // namespace termix::audio
