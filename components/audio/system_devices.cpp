// Opening the system's sound devices from their module.
#include "audio/system_devices.h"

#include <QtGlobal>
#include <mutex>
#include <thread>

#include "library/modules.h"

namespace termix::audio {

// Opens the device module once and gives every caller the same result; a failure is kept too,
// never retried. Preloading makes the same call on a detached thread, and a caller arriving
// meanwhile waits for that opening to finish.
const SystemDevices* systemDevices() {
    static const SystemDevices* devices = [] {
        std::string why;
        const SystemDevices* opened = modules::open<SystemDevices>(kAudioModule, kAudioModuleEntry, &why);
        if (!opened) qWarning("termix audio: the sound devices cannot be opened (%s); sound goes to the silent null device and recordings hear silence", why.c_str());
        return opened;
    }();
    return devices;
}

void preloadSystemDevices() {
    static std::once_flag started;
    std::call_once(started, [] { std::thread([] { systemDevices(); }).detach(); });
}

}  // namespace termix::audio
