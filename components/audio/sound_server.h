// The system's sound devices: the stream identity the sound server remembers, and the fallback notice.
#pragma once

#include <QAudioDevice>
#include <QString>

namespace termix::audio {

// Names the process's streams so the sound server can remember the learner's device; once, before
// the first device is opened.
void prepareStreamIdentity();
// The default output or input; a null device when none is reachable.
QAudioDevice defaultOutput();
QAudioDevice defaultInput();
// Logs, once per process, that the output cannot be reached and sound goes to the null device.
void noteFallbackToNull(const QString& reason);
// Logs, once per process, that the input cannot be reached and recordings hear the null device.
void noteInputFallbackToNull(const QString& reason);

}  // namespace termix::audio
