// RivetText: the hyperlinked-text control of the item list and the sentence pane.
// Positions are UTF-16 code units of Text(), counted from 0; ranges are inclusive.
#pragma once

#include <functional>
#include <string>

#include "platform/control.h"
#include "platform/font.h"
#include "platform/picture.h"

namespace termix {

struct RivetTextEvents {
    // identifier (-1: no link), second value (unused by the window), start, end
    std::function<void(int32_t, int32_t, int32_t, int32_t)> LinkEnter;
    std::function<void(int32_t, int32_t, int32_t, int32_t)> LinkLeave;
    // ... and the button code: 1 primary, 4 middle or secondary
    std::function<void(int32_t, int32_t, int32_t, int32_t, int16_t)> LinkClick;
};

class IRivetText : public IControl {
public:
    // Handlers of the control's events; replaces earlier ones. Events fire on the UI thread.
    virtual void bindEvents(RivetTextEvents events) = 0;

    virtual std::u16string Text() const = 0;
    // Replaces the whole text; drops links and highlight.
    virtual void setText(const std::u16string& text) = 0;
    // The range start..end becomes a link of the given kind (1) reporting identifier.
    virtual void AddLink(int32_t start, int32_t end, int16_t kind, int32_t identifier) = 0;
    virtual void setLinkSwitch1(int16_t v) = 0;
    virtual void setLinkSwitch2(int16_t v) = 0;
    virtual void setLinkSwitch3(int16_t v) = 0;
    // Write a position, then read its line number (the scale of TopLine).
    virtual void setCharPosition(int32_t position) = 0;
    virtual int32_t CharLine() const = 0;
    virtual void HighlightRange(int32_t start, int32_t end) = 0;
    virtual void ClearHighlight() = 0;
    // Removes the look that entering the range gave it (and its link).
    virtual void ResetRange(int32_t start, int32_t end) = 0;
    virtual std::u16string RangeText(int32_t start, int32_t end) const = 0;
    // Moves the view n lines, up when negative.
    virtual void ScrollLines(int16_t n) = 0;
    // 0 returns the view to the start of the text.
    virtual void setViewPosition(int32_t position) = 0;
    virtual int32_t TopLine() const = 0;
    // Empties the text (plain or rich).
    virtual void ClearText() = 0;
    // Shows rich text (7-bit RTF as the rich-text library writes it).
    virtual void setRichText(const std::string& rtf) = 0;

    // Inner margins of the text, in twips.
    virtual int16_t LeftMargin() const = 0;
    virtual void setLeftMargin(int16_t v) = 0;
    virtual int16_t TopMargin() const = 0;
    virtual void setTopMargin(int16_t v) = 0;
    virtual int16_t RightMargin() const = 0;
    virtual void setRightMargin(int16_t v) = 0;
    virtual int16_t BottomMargin() const = 0;
    virtual void setBottomMargin(int16_t v) = 0;
    virtual bool HasVScrollBar() const = 0;
    virtual void setHasVScrollBar(bool v) = 0;
    // Width of the vertical scroll bar, in twips.
    virtual int16_t ScrollBarWidth() const = 0;
    virtual void setFont(Font font) = 0;
    virtual void setHiliteColor(OLE_COLOR colour) = 0;
    // Drawn behind the text; null for none. The control keeps a reference.
    virtual void setBackPicture(Picture picture) = 0;
};

}  // namespace termix
