// Recording decorator of the hyperlinked-text control.
#pragma once

#include "controls/rivet_text.h"
#include "recording/decorator.h"

namespace termix::recording {

// Puts a recorder in front of another IRivetText: callers use the same interface, while the
// wrapped control does the real work. The class adds no data of its own and takes its constructors
// from RecordingControl. Being final, it is the end of the chain, and the override on its methods
// makes the compiler report a signature that drifts from the interface.
class RecordingRivetText final : public RecordingControl<IRivetText> {
public:
    using RecordingControl::RecordingControl;

    void bindEvents(RivetTextEvents events) override;
    std::u16string Text() const override;
    void setText(const std::u16string& text) override;
    // Positions refer to the current text and end is inclusive. RivetTextControl throws a Failure
    // for a range outside the text, so set the text first.
    void AddLink(int32_t start, int32_t end, int16_t kind, int32_t identifier) override;
    void setLinkSwitch1(int16_t v) override;
    void setLinkSwitch2(int16_t v) override;
    void setLinkSwitch3(int16_t v) override;
    void setCharPosition(int32_t position) override;
    // RivetTextControl works this out from a stored position, so setCharPosition has to come
    // before it.
    int32_t CharLine() const override;
    void HighlightRange(int32_t start, int32_t end) override;
    void ClearHighlight() override;
    void ResetRange(int32_t start, int32_t end) override;
    std::u16string RangeText(int32_t start, int32_t end) const override;
    void ScrollLines(int16_t n) override;
    void setViewPosition(int32_t position) override;
    int32_t TopLine() const override;
    void ClearText() override;
    void setRichText(const std::string& rtf) override;
    int16_t LeftMargin() const override;
    void setLeftMargin(int16_t v) override;
    int16_t TopMargin() const override;
    void setTopMargin(int16_t v) override;
    int16_t RightMargin() const override;
    void setRightMargin(int16_t v) override;
    int16_t BottomMargin() const override;
    void setBottomMargin(int16_t v) override;
    bool HasVScrollBar() const override;
    void setHasVScrollBar(bool v) override;
    int16_t ScrollBarWidth() const override;
    void setFont(Font font) override;
    void setHiliteColor(OLE_COLOR colour) override;
    void setBackPicture(Picture picture) override;
};

}  // namespace termix::recording
