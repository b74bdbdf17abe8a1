// RivetText as the window sees it: the IRivetText members over the widget, margins in twips.
#pragma once

#include <memory>

#include "controls/control_factory.h"
#include "controls/rivet_text.h"
#include "platform/widget_control.h"
#include "rivet/rivet_text_widget.h"

namespace termix::qt {

// Puts the IRivetText interface on top of a RivetTextWidget, which view() reaches through the base
// class. Some state is kept here beside the widget: four margins, a character position, a scroll
// bar flag, a font and a picture. The margin getters answer from these members and not from the
// pixel margins of the widget, so reading one involves no conversion or rounding.
class RivetTextControl final : public WidgetControl<IRivetText> {
public:
    RivetTextControl(QWidget* parent, const std::u16string& name, const Place& place);
    // The handlers belong to the owner: none is called once the control is gone.
    ~RivetTextControl() override;

    void bindEvents(RivetTextEvents events) override;
    std::u16string Text() const override;
    void setText(const std::u16string& text) override;
    void AddLink(int32_t start, int32_t end, int16_t kind, int32_t identifier) override;
    void setLinkSwitch1(int16_t v) override;
    void setLinkSwitch2(int16_t v) override;
    void setLinkSwitch3(int16_t v) override;
    // Stores the position and does nothing else: no scrolling, no repaint and no range check, so a
    // negative position or one past the text is kept as given.
    void setCharPosition(int32_t position) override { m_charPosition = position; }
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

    int16_t LeftMargin() const override { return m_left; }
    void setLeftMargin(int16_t v) override;
    int16_t TopMargin() const override { return m_top; }
    void setTopMargin(int16_t v) override;
    int16_t RightMargin() const override { return m_right; }
    void setRightMargin(int16_t v) override;
    int16_t BottomMargin() const override { return m_bottom; }
    void setBottomMargin(int16_t v) override;
    bool HasVScrollBar() const override;
    void setHasVScrollBar(bool v) override;
    int16_t ScrollBarWidth() const override;
    void setFont(Font font) override;
    void setHiliteColor(OLE_COLOR colour) override;
    void setBackPicture(Picture picture) override;

    // The cast is unchecked, so the widget held by the base must be a RivetTextWidget for as long
    // as this is called.
    RivetTextWidget* view() const { return static_cast<RivetTextWidget*>(widget()); }

private:
    void applyMargins();
    int32_t m_charPosition = 0;
    // Kept in the unit of the interface; the widget has its own margins in pixels.
    int16_t m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
    bool m_hasScrollBar = false;
    Font m_font;
    Picture m_backPicture;
};

}  // namespace termix::qt
