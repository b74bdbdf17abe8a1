// MMControl: the multimedia player control; plays one wave file, blocking while Wait is set.
#pragma once

#include <string>

#include "platform/control.h"

namespace termix {

class IMMControl : public IControl {
public:
    // The device kind of the next "Open" ("WaveAudio"); any text is kept, none is checked here.
    virtual void setDeviceType(const std::u16string& type) = 0;
    // The file the next "Open" names; a missing file is found out only when it plays.
    virtual void setFileName(const std::u16string& path) = 0;
    // True: "Play" blocks until the sound ends; False: it returns at once.
    virtual void setWait(bool wait) = 0;
    // Carries out "Open", "Play", "Stop", "Close". With Wait set, "Play" returns when the sound ended.
    // A missing or unplayable file plays nothing and fails nothing; an unknown command is ignored.
    virtual void setCommand(const std::u16string& command) = 0;
};

}  // namespace termix
