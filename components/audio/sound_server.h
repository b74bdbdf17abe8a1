// The notice that sound goes to the null device because the system's devices cannot be reached.
#pragma once

#include <QString>

namespace termix::audio {

// Logs, once per process, that the output cannot be reached and sound goes to the null device.
void noteFallbackToNull(const QString& reason);
// Logs, once per process, that the input cannot be reached and recordings hear the null device.
void noteInputFallbackToNull(const QString& reason);

}  // namespace termix::audio
