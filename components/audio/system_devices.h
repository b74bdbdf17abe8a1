// The system's sound devices (Qt Multimedia) behind one interface. They live in a module of their
// own, libtermix-audio.so, opened on first use: a process that only plays to the null device, as
// `termix check` does, never loads Qt Multimedia or the sound server's client.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "audio/audio_device.h"

namespace termix::audio {

// One sound being written to the system's output; destroying it stops the sound.
class SystemPlayback {
public:
    SystemPlayback() = default;
    virtual ~SystemPlayback() = default;
    SystemPlayback(const SystemPlayback&) = delete;
    SystemPlayback& operator=(const SystemPlayback&) = delete;
};

// One capture from the system's microphone; destroying it stops the capture.
class SystemCapture {
public:
    SystemCapture() = default;
    virtual ~SystemCapture() = default;
    SystemCapture(const SystemCapture&) = delete;
    SystemCapture& operator=(const SystemCapture&) = delete;
};

// What a playback reports, on the thread that started it.
struct PlaybackEvents {
    // The whole sound is in the sink, which holds this many milliseconds still to play.
    std::function<void(int64_t heldMs)> written;
    // The device failed mid-sound (the reason for the log); the playback writes nothing more.
    std::function<void(const QString& reason)> failed;
};

class SystemDevices {
public:
    SystemDevices() = default;
    virtual ~SystemDevices() = default;
    SystemDevices(const SystemDevices&) = delete;
    SystemDevices& operator=(const SystemDevices&) = delete;

    // Starts pcm on the default output, converted to a format the device takes; nullptr, with the
    // reason in *why, when there is no output or it fails to start.
    virtual std::unique_ptr<SystemPlayback> play(Pcm pcm, PlaybackEvents events, QString* why) const = 0;
    // Starts 16 kHz mono 16-bit capture from the default input, samples delivered on the starting
    // thread; nullptr with *why when there is no input or it fails to start, and *refused set when
    // the input cannot record that format at all.
    virtual std::unique_ptr<SystemCapture> record(std::function<void(const int16_t*, std::size_t)> onSamples,
                                                  QString* why, bool* refused) const = 0;
};

// The devices of libtermix-audio.so, opened once; nullptr when the module cannot be opened (the
// reason logged once: sound then goes to the null device).
const SystemDevices* systemDevices();
// Opens the module on a thread of its own, so that the first sound does not wait for it.
void preloadSystemDevices();

// The module's entry function: its devices, for the life of the process.
using SystemDevicesEntry = const SystemDevices* (*)();
inline constexpr const char* kAudioModule = "libtermix-audio.so";
inline constexpr const char* kAudioModuleEntry = "termix_audio_devices";

}  // namespace termix::audio
