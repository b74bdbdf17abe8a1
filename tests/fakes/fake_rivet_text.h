// Test double of the hyperlinked-text control: text, links, highlight, view and margins, with
// drivers that raise the learner's link events.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controls/rivet_text.h"
#include "fakes/fake_control.h"

namespace termix::fakes {

class FakeRivetText final : public FakeControl<IRivetText> {
public:
    struct Link {
        int32_t start, end;
        int16_t kind;
        int32_t identifier;
    };
    struct Range {
        int32_t start, end;
        friend bool operator==(const Range&, const Range&) = default;
    };

    using FakeControl::FakeControl;

    // ---- Drivers: raise the events with the link's stored range (second value 0) ----
    void click(int32_t identifier, int16_t button = 1);
    void enter(int32_t identifier);
    void leave(int32_t identifier);
    void raiseLinkClick(int32_t identifier, int32_t second, int32_t start, int32_t end, int16_t button);
    void raiseLinkEnter(int32_t identifier, int32_t second, int32_t start, int32_t end);
    void raiseLinkLeave(int32_t identifier, int32_t second, int32_t start, int32_t end);
    // The stored link of that identifier; throws std::logic_error when there is none.
    const Link& link(int32_t identifier) const;

    // Line of a position: number of CR LF pairs before it, unless a test sets lineOf.
    int32_t lineAt(int32_t position) const;

    // ---- IRivetText ----
    void bindEvents(RivetTextEvents e) override { events = std::move(e); }
    std::u16string Text() const override;
    void setText(const std::u16string& t) override;
    void AddLink(int32_t start, int32_t end, int16_t kind, int32_t identifier) override;
    void setLinkSwitch1(int16_t v) override;
    void setLinkSwitch2(int16_t v) override;
    void setLinkSwitch3(int16_t v) override;
    void setCharPosition(int32_t position) override;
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
    void setFont(Font f) override;
    void setHiliteColor(OLE_COLOR colour) override;
    void setBackPicture(Picture picture) override;

    // ---- State ----
    RivetTextEvents events;
    std::u16string text;
    std::string richText;
    std::vector<Link> links;
    std::optional<Range> highlight;
    std::vector<Range> resets;  // every ResetRange, in order
    int16_t linkSwitch1 = 0, linkSwitch2 = 0, linkSwitch3 = 0;
    int32_t charPosition = 0;
    std::function<int32_t(int32_t position)> lineOf;
    int32_t topLine = 0;
    int16_t leftMargin = 0, topMargin = 0, rightMargin = 0, bottomMargin = 0;
    bool hasVScrollBar = false;
    int16_t scrollBarWidth = 17;
    Font font;
    OLE_COLOR hiliteColor = 0;
    Picture backPicture;
};

}  // namespace termix::fakes
