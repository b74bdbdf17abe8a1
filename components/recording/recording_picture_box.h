// Recording decorator of the toolkit picture box.
#pragma once

#include "platform/label.h"
#include "recording/decorator.h"

namespace termix::recording {

class RecordingPictureBox final : public RecordingControl<IPictureBox> {
public:
    using RecordingControl::RecordingControl;

    void setPicture(Picture p) override;
};

}  // namespace termix::recording
