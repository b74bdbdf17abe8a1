// Recording decorator of the toolkit label.
#pragma once

#include "platform/label.h"
#include "recording/decorator.h"

namespace termix::recording {

// Position, size, visibility and z-order recording come from RecordingControl; only the label's
// own members are added. The factory creates it around a label placed in a picture box.
class RecordingLabel final : public RecordingControl<ILabel> {
public:
    using RecordingControl::RecordingControl;

    std::u16string Caption() const override;
    void setCaption(const std::u16string& text) override;
    void setFontName(const std::u16string& name) override;
    void setFontSize(float points) override;
    void setFontBold(bool bold) override;
};

}  // namespace termix::recording
