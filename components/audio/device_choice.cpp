// The device choice of TERMIX_AUDIO, read once.
#include <cstdlib>
#include <mutex>

#include <QDebug>

#include "audio/audio_device.h"
#include "audio/microphone_feed.h"

namespace termix::audio {

namespace {

// An unset variable arrives as null and counts as empty, giving the default choice, as an unknown
// value does after its warning.
DeviceChoice parseChoice(const char* text) {
    const std::string value = text ? text : "";
    DeviceChoice choice;
    if (value.empty() || value == "default") return choice;
    if (value == "null") {
        choice.kind = DeviceChoice::Kind::Null;
    } else if (value == "null:instant") {
        choice.kind = DeviceChoice::Kind::NullInstant;
    } else if (value.rfind("file:", 0) == 0) {
        choice.kind = DeviceChoice::Kind::File;
        // Skips the five characters of the prefix: "file:/a.wav" gives "/a.wav", and a bare
        // "file:" an empty path, which applyLocked does not queue.
        choice.microphoneFile = value.substr(5);
    } else {
        qWarning("termix audio: TERMIX_AUDIO=%s is not a device (default, null, null:instant, file:PATH); "
                 "using the system devices",
                 value.c_str());
    }
    return choice;
}

struct ChoiceState {
    std::mutex mutex;
    bool known = false;
    DeviceChoice choice;
};

ChoiceState& state() {
    static ChoiceState s;
    return s;
}

// The caller holds s.mutex. The queue calls take the feed's own mutex inside it, so feed code must
// call deviceChoice() before locking the feed, or the two could deadlock.
void applyLocked(ChoiceState& s, const DeviceChoice& choice) {
    s.choice = choice;
    s.known = true;
    clearMicrophoneQueue();
    if (choice.kind == DeviceChoice::Kind::File && !choice.microphoneFile.empty())
        queueMicrophoneFile(choice.microphoneFile);
}

}  // namespace

DeviceChoice deviceChoice() {
    ChoiceState& s = state();
    std::lock_guard lock(s.mutex);
    // A choice set earlier has already made known true, so the environment is then not read.
    if (!s.known) applyLocked(s, parseChoice(std::getenv("TERMIX_AUDIO")));
    return s.choice;
}

void setDeviceChoice(const DeviceChoice& choice) {
    ChoiceState& s = state();
    std::lock_guard lock(s.mutex);
    applyLocked(s, choice);
}

}  // namespace termix::audio
