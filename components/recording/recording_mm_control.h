// Recording decorator of the multimedia player control.
#pragma once

#include "controls/mm_control.h"
#include "recording/decorator.h"

namespace termix::recording {

// Inherits the shared control members and adds four write-only ones. No result is logged for a
// command, because setCommand returns nothing; a failure shows only as an exception.
class RecordingMMControl final : public RecordingControl<IMMControl> {
public:
    using RecordingControl::RecordingControl;

    void setDeviceType(const std::u16string& type) override;
    void setFileName(const std::u16string& path) override;
    void setWait(bool wait) override;
    void setCommand(const std::u16string& command) override;
};

}  // namespace termix::recording
