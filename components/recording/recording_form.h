// Recording decorator of the tool's window.
#pragma once

#include "platform/form.h"
#include "recording/decorator.h"

namespace termix::recording {

// Stands in for a form wherever IForm is expected, logging under the form's name. It derives from
// Decorator directly and not from RecordingControl, so it declares position, size and visibility
// itself. The factory recognises this type when a form is passed back as a container, and takes
// out the inner form.
class RecordingForm final : public Decorator<IForm> {
public:
    using Decorator::Decorator;

    HWND hWnd() const override;
    bool Visible() const override;
    void setVisible(bool v) override;
    bool Enabled() const override;
    void setEnabled(bool v) override;
    float Left() const override;
    void setLeft(float v) override;
    float Top() const override;
    void setTop(float v) override;
    float Width() const override;
    void setWidth(float v) override;
    float Height() const override;
    void setHeight(float v) override;
    void Move(float left, float top, float width, float height) override;
    Picture picture() const override;
    void setPicture(Picture p) override;
    OLE_COLOR BackColor() const override;
    void setBackColor(OLE_COLOR c) override;
    Picture MouseIcon() const override;
    void setMouseIcon(Picture p) override;
    void Unload() override;
};

}  // namespace termix::recording
