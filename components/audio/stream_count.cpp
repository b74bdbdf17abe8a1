// The process-wide count of running playbacks and captures.
#include "audio/stream_count.h"

#include <atomic>

#include "audio/audio_device.h"

namespace termix::audio {

namespace {
// Four independent process-wide counters, each raised by one call and lowered by its counterpart.
// They are atomic, so threads may count without a lock, but nothing stops a count at zero: an
// unpaired call leaves it wrong for the rest of the process.
std::atomic<int> g_streams{0};
std::atomic<int> g_utterances{0};
std::atomic<int> g_playbacks{0};
std::atomic<int> g_soundQueued{0};
}

void streamStarted() { ++g_streams; }
void streamEnded() { --g_streams; }
int activeStreams() { return g_streams.load(); }
void playbackStarted() { ++g_playbacks; }
void playbackEnded() { --g_playbacks; }
int activePlaybacks() { return g_playbacks.load(); }
void utteranceBegan() { ++g_utterances; }
void utteranceAnswered() { --g_utterances; }
int utterancesInProgress() { return g_utterances.load(); }
void soundQueued() { ++g_soundQueued; }
void soundTakenIn() { --g_soundQueued; }
int soundInQueue() { return g_soundQueued.load(); }

}  // namespace termix::audio
