// Recording decorator of the window toolkit's facilities.
#pragma once

#include "platform/toolkit.h"
#include "recording/decorator.h"

namespace termix::recording {

class RecordingToolkit final : public Decorator<IToolkit> {
public:
    using Decorator::Decorator;

    float TwipsPerPixelX() const override;
    float TwipsPerPixelY() const override;
    void DoEvents() override;
    void MsgBox(const std::u16string& text, const std::u16string& title) override;
    bool FileExists(const std::u16string& path) override;
    void Kill(const std::u16string& path) override;
    Picture LoadPicture(const std::u16string& path) override;
    Font createFont() override;
    // Sets pointer and icon in one step, so both end up in a single record.
    void setScreenMousePointer(int16_t pointer, Picture icon) override;
};

}  // namespace termix::recording
