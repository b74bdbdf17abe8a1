// MMControl: the multimedia player control; plays one wave file, blocking while Wait is set.
#pragma once

#include <string>

#include "platform/control.h"

namespace termix {

class IMMControl : public IControl {
public:
    virtual void setDeviceType(const std::u16string& type) = 0;
    virtual void setFileName(const std::u16string& path) = 0;
    virtual void setWait(bool wait) = 0;
    // Carries out "Open", "Play", "Stop", "Close". With Wait set, "Play" returns when the sound ended.
    // A missing or unplayable file plays nothing and fails nothing.
    virtual void setCommand(const std::u16string& command) = 0;
};

}  // namespace termix
