// The tool's window as the toolkit gives it: handle, geometry in twips, picture, colours, pointer.
#pragma once

#include <string>

#include "platform/control.h"
#include "platform/picture.h"

namespace termix {

class IForm {
public:
    virtual ~IForm() = default;
    IForm() = default;
    IForm(const IForm&) = delete;
    IForm& operator=(const IForm&) = delete;

    // The window's handle in the handle registry; stays the same for the object's life.
    virtual HWND hWnd() const = 0;
    // Whether the window is shown.
    virtual bool Visible() const = 0;
    virtual void setVisible(bool v) = 0;
    // A disabled window takes no keyboard or mouse input; painting goes on.
    virtual bool Enabled() const = 0;
    virtual void setEnabled(bool v) = 0;
    // Geometry in twips, in the coordinates of the parent window.
    virtual float Left() const = 0;
    virtual void setLeft(float v) = 0;
    virtual float Top() const = 0;
    virtual void setTop(float v) = 0;
    virtual float Width() const = 0;
    virtual void setWidth(float v) = 0;
    virtual float Height() const = 0;
    virtual void setHeight(float v) = 0;
    // All four at once, in twips.
    virtual void Move(float left, float top, float width, float height) = 0;
    // The background picture, drawn unscaled from the top-left corner; null for none.
    virtual Picture picture() const = 0;
    // The window keeps a reference to the picture it is given.
    virtual void setPicture(Picture p) = 0;
    // The colour behind the picture and wherever it does not reach.
    virtual OLE_COLOR BackColor() const = 0;
    virtual void setBackColor(OLE_COLOR c) = 0;
    // The custom pointer image (the hot cursor); null for none.
    virtual Picture MouseIcon() const = 0;
    virtual void setMouseIcon(Picture p) = 0;
    // Destroys the window and its controls; the object stays usable for reads.
    virtual void Unload() = 0;
};

}  // namespace termix
