// Recording decorator of the multimedia player control.
#include "recording/recording_mm_control.h"

namespace termix::recording {

// Logs the player's settings and commands as property writes, in the order they are made. A
// command is a write too, so its entry comes before anything the inner player raises while
// carrying it out.
void RecordingMMControl::setDeviceType(const std::u16string& type) {
    m_rec.set("DeviceType", type, [&] { m_inner.setDeviceType(type); });
}
void RecordingMMControl::setFileName(const std::u16string& path) {
    m_rec.set("FileName", path, [&] { m_inner.setFileName(path); });
}
void RecordingMMControl::setWait(bool wait) { m_rec.set("Wait", wait, [&] { m_inner.setWait(wait); }); }
void RecordingMMControl::setCommand(const std::u16string& command) {
    m_rec.set("Command", command, [&] { m_inner.setCommand(command); });
}

}  // namespace termix::recording
