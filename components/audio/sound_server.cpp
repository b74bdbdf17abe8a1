// The notice that sound goes to the null device, once per process.
#include "audio/sound_server.h"

#include <QtGlobal>
#include <atomic>

namespace termix::audio {

void noteFallbackToNull(const QString& reason) {
    static std::atomic<bool> logged{false};
    if (logged.exchange(true)) return;
    qWarning("termix audio: no sound server reachable (%s); sound goes to the silent null device",
             qUtf8Printable(reason));
}

void noteInputFallbackToNull(const QString& reason) {
    static std::atomic<bool> logged{false};
    if (logged.exchange(true)) return;
    // Only the microphone is affected: playback keeps its own device.
    qWarning("termix audio: no microphone reachable (%s); recordings hear silence, sound still plays",
             qUtf8Printable(reason));
}

}  // namespace termix::audio
