// IToolkit on Qt: twips, the message pump, message boxes, files, pictures, fonts, the screen pointer.
#pragma once

#include "platform/toolkit.h"

namespace termix::qt {

class QtToolkit final : public IToolkit {
public:
    float TwipsPerPixelX() const override;
    float TwipsPerPixelY() const override;
    void DoEvents() override;
    void MsgBox(const std::u16string& text, const std::u16string& title) override;
    bool FileExists(const std::u16string& path) override;
    void Kill(const std::u16string& path) override;
    Picture LoadPicture(const std::u16string& path) override;
    Font createFont() override;
    void setScreenMousePointer(int16_t pointer, Picture icon) override;
};

// True when message boxes can be shown (a display, not the offscreen or minimal platforms).
bool hasDisplay();

}  // namespace termix::qt
