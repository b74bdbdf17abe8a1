// The standard members every control on the window has: placement in pixels, visibility, stacking.
#pragma once

#include <cstdint>

#include "platform/handles.h"

namespace termix {

class IControl {
public:
    virtual ~IControl() = default;
    IControl() = default;
    IControl(const IControl&) = delete;
    IControl& operator=(const IControl&) = delete;

    // Placement in the parent's unit (pixels inside the window). Once the parent window has
    // destroyed the control's widget, reads give 0 and writes are dropped, which is not an error.
    virtual float Left() const = 0;
    virtual void setLeft(float v) = 0;
    virtual float Top() const = 0;
    virtual void setTop(float v) = 0;
    virtual float Width() const = 0;
    virtual void setWidth(float v) = 0;
    virtual float Height() const = 0;
    virtual void setHeight(float v) = 0;
    // Whether the control is shown (a shown control of a hidden window still reads True).
    virtual bool Visible() const = 0;
    virtual void setVisible(bool v) = 0;
    // 0 brings the control to the front of its siblings, 1 sends it to the back.
    virtual void ZOrder(int16_t position) = 0;
    // The control's window handle (0 for controls without a window).
    virtual HWND hWnd() const = 0;
};

}  // namespace termix
