// Test double of the hyperlinked-text control.
#include "fakes/fake_rivet_text.h"

#include <algorithm>
#include <stdexcept>

namespace termix::fakes {

// Simulates a text control whose links are ranges of character positions, and lets a test act as
// the user by clicking, entering or leaving a link by its identifier. Text, links and highlight
// belong together, so replacing the text drops the other two. Lines are worked out from the text
// by lineAt, which CharLine and setViewPosition share; topLine is the only scroll state. Methods
// of the control report through hit, the test's drivers do not.
const FakeRivetText::Link& FakeRivetText::link(int32_t identifier) const {
    // If an identifier was added twice, the link added first is found.
    for (const auto& l : links)
        if (l.identifier == identifier) return l;
    // Throwing makes a test that names a link never added, or already cleared, stop at once.
    throw std::logic_error("FakeRivetText: no link " + std::to_string(identifier));
}

void FakeRivetText::click(int32_t identifier, int16_t button) {
    // A copy, not a reference: the handler may call setText or AddLink, which would destroy or
    // move the stored link while it is in use.
    const Link l = link(identifier);
    raiseLinkClick(identifier, 0, l.start, l.end, button);
}
void FakeRivetText::enter(int32_t identifier) {
    const Link l = link(identifier);
    raiseLinkEnter(identifier, 0, l.start, l.end);
}
void FakeRivetText::leave(int32_t identifier) {
    const Link l = link(identifier);
    raiseLinkLeave(identifier, 0, l.start, l.end);
}
// Sends the values as given without consulting links, so a test can raise events for ranges or
// identifiers that were never added.
void FakeRivetText::raiseLinkClick(int32_t identifier, int32_t second, int32_t start, int32_t end, int16_t button) {
    if (events.LinkClick) events.LinkClick(identifier, second, start, end, button);
}
void FakeRivetText::raiseLinkEnter(int32_t identifier, int32_t second, int32_t start, int32_t end) {
    if (events.LinkEnter) events.LinkEnter(identifier, second, start, end);
}
void FakeRivetText::raiseLinkLeave(int32_t identifier, int32_t second, int32_t start, int32_t end) {
    if (events.LinkLeave) events.LinkLeave(identifier, second, start, end);
}

int32_t FakeRivetText::lineAt(int32_t position) const {
    // A test can set lineOf to replace the line breaks of the text with a layout of its own, such
    // as wrapped lines.
    if (lineOf) return lineOf(position);
    int32_t line = 0;
    // Negative positions count as 0 and those past the end as the text's length.
    const auto limit = std::min<std::size_t>(static_cast<std::size_t>(std::max(position, 0)), text.size());
    for (std::size_t i = 0; i + 1 < limit; ++i)
        if (text[i] == u'\r' && text[i + 1] == u'\n') ++line;
    return line;
}

std::u16string FakeRivetText::Text() const {
    hit("Text");
    return text;
}
void FakeRivetText::setText(const std::u16string& t) {
    hit("Text");
    text = t;
    // These refer to the old text. topLine and charPosition stay as they are; ClearText and
    // setRichText do reset topLine.
    richText.clear();
    links.clear();
    highlight.reset();
}
void FakeRivetText::AddLink(int32_t start, int32_t end, int16_t kind, int32_t identifier) {
    hit("AddLink");
    links.push_back({start, end, kind, identifier});
}
void FakeRivetText::setLinkSwitch1(int16_t v) { hit("LinkSwitch1"); linkSwitch1 = v; }
void FakeRivetText::setLinkSwitch2(int16_t v) { hit("LinkSwitch2"); linkSwitch2 = v; }
void FakeRivetText::setLinkSwitch3(int16_t v) { hit("LinkSwitch3"); linkSwitch3 = v; }
void FakeRivetText::setCharPosition(int32_t position) { hit("CharPosition"); charPosition = position; }
int32_t FakeRivetText::CharLine() const {
    hit("CharLine");
    // Computed at each call, so the answer follows later changes of the text even if charPosition
    // stays the same.
    return lineAt(charPosition);
}
void FakeRivetText::HighlightRange(int32_t start, int32_t end) {
    hit("HighlightRange");
    highlight = Range{start, end};
}
void FakeRivetText::ClearHighlight() {
    hit("ClearHighlight");
    highlight.reset();
}
void FakeRivetText::ResetRange(int32_t start, int32_t end) {
    hit("ResetRange");
    // Only noted for the test; highlight and links remain.
    resets.push_back({start, end});
}
std::u16string FakeRivetText::RangeText(int32_t start, int32_t end) const {
    hit("RangeText");
    const int32_t size = static_cast<int32_t>(text.size());
    start = std::max(start, 0);
    // Both ends are inclusive and clamped to the text: in "hello", 1 to 3 gives "ell" and -2 to 9
    // the whole word. An empty text makes end at most -1, so the check below returns an empty
    // string.
    end = std::min(end, size - 1);
    if (start > end) return {};
    return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start + 1));
}
void FakeRivetText::ScrollLines(int16_t n) {
    hit("ScrollLines");
    topLine = std::max(0, topLine + n);
}
void FakeRivetText::setViewPosition(int32_t position) {
    hit("ViewPosition");
    topLine = lineAt(position);
}
int32_t FakeRivetText::TopLine() const {
    hit("TopLine");
    return topLine;
}
void FakeRivetText::ClearText() {
    hit("ClearText");
    text.clear();
    richText.clear();
    links.clear();
    highlight.reset();
    topLine = 0;
}
void FakeRivetText::setRichText(const std::string& rtf) {
    hit("RichText");
    richText = rtf;
    // The RTF is not parsed, so the plain text is empty afterwards: RangeText returns nothing and
    // lineAt gives 0 unless lineOf is set.
    text.clear();
    links.clear();
    highlight.reset();
    topLine = 0;
}
// From here on getter and setter of a property report the same name, so a hit count covers reads
// and writes together.
int16_t FakeRivetText::LeftMargin() const { hit("LeftMargin"); return leftMargin; }
void FakeRivetText::setLeftMargin(int16_t v) { hit("LeftMargin"); leftMargin = v; }
int16_t FakeRivetText::TopMargin() const { hit("TopMargin"); return topMargin; }
void FakeRivetText::setTopMargin(int16_t v) { hit("TopMargin"); topMargin = v; }
int16_t FakeRivetText::RightMargin() const { hit("RightMargin"); return rightMargin; }
void FakeRivetText::setRightMargin(int16_t v) { hit("RightMargin"); rightMargin = v; }
int16_t FakeRivetText::BottomMargin() const { hit("BottomMargin"); return bottomMargin; }
void FakeRivetText::setBottomMargin(int16_t v) { hit("BottomMargin"); bottomMargin = v; }
bool FakeRivetText::HasVScrollBar() const { hit("HasVScrollBar"); return hasVScrollBar; }
void FakeRivetText::setHasVScrollBar(bool v) { hit("HasVScrollBar"); hasVScrollBar = v; }
int16_t FakeRivetText::ScrollBarWidth() const { hit("ScrollBarWidth"); return scrollBarWidth; }
void FakeRivetText::setFont(Font f) { hit("Font"); font = std::move(f); }
void FakeRivetText::setHiliteColor(OLE_COLOR colour) { hit("HiliteColor"); hiliteColor = colour; }
void FakeRivetText::setBackPicture(Picture picture) { hit("BackPicture"); backPicture = std::move(picture); }

}  // namespace termix::fakes
