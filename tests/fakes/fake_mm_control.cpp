// Test double of the multimedia player control.
#include "fakes/fake_mm_control.h"

#include "fakes/fake_toolkit.h"

namespace termix::fakes {

// Stores the player's properties and acts on its commands against them, with fileName checked when
// "Open" arrives rather than when it is set.
void FakeMMControl::setDeviceType(const std::u16string& type) { hit("DeviceType"); deviceType = type; }
void FakeMMControl::setFileName(const std::u16string& path) { hit("FileName"); fileName = path; }
void FakeMMControl::setWait(bool w) { hit("Wait"); wait = w; }

void FakeMMControl::setCommand(const std::u16string& command) {
    hit("Command");
    commands.push_back(command);
    if (command == u"Open") {
        // A failed "Open" also ends an earlier open state, so a following "Play" adds nothing to
        // played.
        open = !m_toolkit || m_toolkit->hasFile(fileName);
    } else if (command == u"Play") {
        if (open) played.push_back(fileName);
    } else if (command == u"Close") {
        open = false;
    }
    // Runs last, so the hook sees the updated open and played.
    if (onCommand) onCommand(command);
}

}  // namespace termix::fakes
