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

    // A copy of the text shown (plain, or the characters of rich text); empty before any.
    virtual std::u16string Text() const = 0;
    // Replaces the whole text; drops links and highlight, and shows the first line.
    virtual void setText(const std::u16string& text) = 0;
    // The range start..end becomes a link of the given kind (1) reporting identifier; a new link
    // replaces those it overlaps, the same link twice is one. Failure(5) for a range outside Text().
    virtual void AddLink(int32_t start, int32_t end, int16_t kind, int32_t identifier) = 0;
    // Links drawn: 0 not marked, 1 in the link colour, 2 also underlined. Events fire either way.
    virtual void setLinkSwitch1(int16_t v) = 0;
    // Hover look: non-zero gives a link the pointer enters a look of its own until ResetRange.
    virtual void setLinkSwitch2(int16_t v) = 0;
    // Click highlight: non-zero makes a primary click highlight the link instead of the last one.
    virtual void setLinkSwitch3(int16_t v) = 0;
    // Write a position, then read its line number (0-based, the scale of TopLine); a position
    // beyond the text reads the last line, not an error.
    virtual void setCharPosition(int32_t position) = 0;
    virtual int32_t CharLine() const = 0;
    // Draws start..end in the hilite colour, beside earlier highlights; the part outside the text
    // is ignored, an empty range does nothing.
    virtual void HighlightRange(int32_t start, int32_t end) = 0;
    // Removes every highlight; none is not an error.
    virtual void ClearHighlight() = 0;
    // Removes the look that entering the range gave it, its highlights and the links inside it.
    virtual void ResetRange(int32_t start, int32_t end) = 0;
    // A copy of the characters start..end, clipped to the text; empty for an empty range.
    virtual std::u16string RangeText(int32_t start, int32_t end) const = 0;
    // Moves the view n lines, up when negative, held between the first and the last top line.
    virtual void ScrollLines(int16_t n) = 0;
    // Scrolls as little as brings position into view; 0 returns the view to the start of the text.
    virtual void setViewPosition(int32_t position) = 0;
    // The first line shown (0-based).
    virtual int32_t TopLine() const = 0;
    // Empties the text (plain or rich), as setText with an empty text.
    virtual void ClearText() = 0;
    // Shows rich text (7-bit RTF as the rich-text library writes it), dropping links and
    // highlights; what the reader does not know is skipped, not an error.
    virtual void setRichText(const std::string& rtf) = 0;

    // Inner margins of the text, in twips; a change lays the text out again.
    virtual int16_t LeftMargin() const = 0;
    virtual void setLeftMargin(int16_t v) = 0;
    virtual int16_t TopMargin() const = 0;
    virtual void setTopMargin(int16_t v) = 0;
    virtual int16_t RightMargin() const = 0;
    virtual void setRightMargin(int16_t v) = 0;
    virtual int16_t BottomMargin() const = 0;
    virtual void setBottomMargin(int16_t v) = 0;
    // Whether the vertical scroll bar is shown (it narrows nothing: it covers the text's right edge).
    virtual bool HasVScrollBar() const = 0;
    virtual void setHasVScrollBar(bool v) = 0;
    // Width of the vertical scroll bar, in twips.
    virtual int16_t ScrollBarWidth() const = 0;
    // The font of plain text; the control keeps a reference. Rich text carries its own fonts.
    virtual void setFont(Font font) = 0;
    // The colour of highlights (shown and later ones).
    virtual void setHiliteColor(OLE_COLOR colour) = 0;
    // Drawn behind the text; null for none. The control keeps a reference.
    virtual void setBackPicture(Picture picture) = 0;
};

}  // namespace termix
