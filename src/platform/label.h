// Toolkit label and picture box (a container with a picture).
#pragma once

#include <string>

#include "platform/control.h"
#include "platform/picture.h"

namespace termix {

class ILabel : public IControl {
public:
    // The text shown; a label draws its caption in its own font and colour.
    virtual std::u16string Caption() const = 0;
    virtual void setCaption(const std::u16string& text) = 0;
    virtual void setFontName(const std::u16string& name) = 0;
    virtual void setFontSize(float points) = 0;
    virtual void setFontBold(bool bold) = 0;
};

class IPictureBox : public IControl {
public:
    // Drawn unscaled from the corner; null for none. The box keeps a reference.
    virtual void setPicture(Picture p) = 0;
};

}  // namespace termix
