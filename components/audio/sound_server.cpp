// The system's sound devices: the stream identity the sound server remembers, and the fallback notice.
#include "audio/sound_server.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMediaDevices>
#include <atomic>
#include <cstdlib>

namespace termix::audio {

void prepareStreamIdentity() {
    static std::atomic<bool> done{false};
    if (done.exchange(true)) return;
    // PulseAudio (and PipeWire's Pulse server) restore a stream's device by these properties; a
    // host that names its own wins.
    if (!std::getenv("PULSE_PROP"))
        setenv("PULSE_PROP", "application.name='Termix' application.id='termix' media.role='music'", 0);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        app && QGuiApplication::desktopFileName().isEmpty())
        QGuiApplication::setDesktopFileName(QStringLiteral("termix"));
}

QAudioDevice defaultOutput() {
    prepareStreamIdentity();
    return QMediaDevices::defaultAudioOutput();
}

QAudioDevice defaultInput() {
    prepareStreamIdentity();
    return QMediaDevices::defaultAudioInput();
}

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
