// Recording decorator of the hyperlinked-text control.
#include "recording/recording_rivet_text.h"

namespace termix::recording {

// Logs the traffic of the hyperlinked-text control: link events pass through wrapped handlers, and
// all other members are forwarded with one entry each. Binding is not logged itself, and an event
// without a handler is still recorded. The three handlers are listed by position, so their order
// must match the fields of RivetTextEvents, or events would be logged and delivered under the
// wrong name.
void RecordingRivetText::bindEvents(RivetTextEvents events) {
    m_inner.bindEvents({
        m_rec.event("LinkEnter", std::move(events.LinkEnter)),
        m_rec.event("LinkLeave", std::move(events.LinkLeave)),
        m_rec.event("LinkClick", std::move(events.LinkClick)),
    });
}

std::u16string RecordingRivetText::Text() const { return m_rec.get("Text", [&] { return m_inner.Text(); }); }
void RecordingRivetText::setText(const std::u16string& text) {
    m_rec.set("Text", text, [&] { m_inner.setText(text); });
}
// Arguments are logged in the order passed, so AddLink(5, 9, 1, 42) reads 5, 9, 1, 42. Nothing is
// checked here; a reversed or empty range reaches the inner control as it is.
void RecordingRivetText::AddLink(int32_t start, int32_t end, int16_t kind, int32_t identifier) {
    m_rec.call("AddLink", [&] { m_inner.AddLink(start, end, kind, identifier); }, start, end, kind, identifier);
}
void RecordingRivetText::setLinkSwitch1(int16_t v) { m_rec.set("LinkSwitch1", v, [&] { m_inner.setLinkSwitch1(v); }); }
void RecordingRivetText::setLinkSwitch2(int16_t v) { m_rec.set("LinkSwitch2", v, [&] { m_inner.setLinkSwitch2(v); }); }
void RecordingRivetText::setLinkSwitch3(int16_t v) { m_rec.set("LinkSwitch3", v, [&] { m_inner.setLinkSwitch3(v); }); }
// Writing the position and reading CharLine give two separate entries, a write and then a read.
void RecordingRivetText::setCharPosition(int32_t position) {
    m_rec.set("CharPosition", position, [&] { m_inner.setCharPosition(position); });
}
int32_t RecordingRivetText::CharLine() const { return m_rec.get("CharLine", [&] { return m_inner.CharLine(); }); }
void RecordingRivetText::HighlightRange(int32_t start, int32_t end) {
    m_rec.call("HighlightRange", [&] { m_inner.HighlightRange(start, end); }, start, end);
}
void RecordingRivetText::ClearHighlight() { m_rec.call("ClearHighlight", [&] { m_inner.ClearHighlight(); }); }
void RecordingRivetText::ResetRange(int32_t start, int32_t end) {
    m_rec.call("ResetRange", [&] { m_inner.ResetRange(start, end); }, start, end);
}
// A const query, but logged as a call because a property read cannot carry start and end. The
// entry holds both bounds and the returned text, and follows the inner call.
std::u16string RecordingRivetText::RangeText(int32_t start, int32_t end) const {
    return m_rec.call("RangeText", [&] { return m_inner.RangeText(start, end); }, start, end);
}
void RecordingRivetText::ScrollLines(int16_t n) { m_rec.call("ScrollLines", [&] { m_inner.ScrollLines(n); }, n); }
void RecordingRivetText::setViewPosition(int32_t position) {
    m_rec.set("ViewPosition", position, [&] { m_inner.setViewPosition(position); });
}
int32_t RecordingRivetText::TopLine() const { return m_rec.get("TopLine", [&] { return m_inner.TopLine(); }); }
void RecordingRivetText::ClearText() { m_rec.call("ClearText", [&] { m_inner.ClearText(); }); }
// Takes a byte string, unlike setText, which takes UTF-16. The RTF goes to the log unshortened by
// this method, ahead of the inner call.
void RecordingRivetText::setRichText(const std::string& rtf) {
    m_rec.set("RichText", rtf, [&] { m_inner.setRichText(rtf); });
}
// The margin reads are logged with the inner control's answer, so a write followed by a read shows
// both the requested and the actual value.
int16_t RecordingRivetText::LeftMargin() const { return m_rec.get("LeftMargin", [&] { return m_inner.LeftMargin(); }); }
void RecordingRivetText::setLeftMargin(int16_t v) { m_rec.set("LeftMargin", v, [&] { m_inner.setLeftMargin(v); }); }
int16_t RecordingRivetText::TopMargin() const { return m_rec.get("TopMargin", [&] { return m_inner.TopMargin(); }); }
void RecordingRivetText::setTopMargin(int16_t v) { m_rec.set("TopMargin", v, [&] { m_inner.setTopMargin(v); }); }
int16_t RecordingRivetText::RightMargin() const {
    return m_rec.get("RightMargin", [&] { return m_inner.RightMargin(); });
}
void RecordingRivetText::setRightMargin(int16_t v) { m_rec.set("RightMargin", v, [&] { m_inner.setRightMargin(v); }); }
int16_t RecordingRivetText::BottomMargin() const {
    return m_rec.get("BottomMargin", [&] { return m_inner.BottomMargin(); });
}
void RecordingRivetText::setBottomMargin(int16_t v) {
    m_rec.set("BottomMargin", v, [&] { m_inner.setBottomMargin(v); });
}
bool RecordingRivetText::HasVScrollBar() const {
    return m_rec.get("HasVScrollBar", [&] { return m_inner.HasVScrollBar(); });
}
void RecordingRivetText::setHasVScrollBar(bool v) {
    m_rec.set("HasVScrollBar", v, [&] { m_inner.setHasVScrollBar(v); });
}
int16_t RecordingRivetText::ScrollBarWidth() const {
    return m_rec.get("ScrollBarWidth", [&] { return m_inner.ScrollBarWidth(); });
}
// The font is turned into a log value before the lambda moves it into the inner control; the
// reverse order would log a moved-from font.
void RecordingRivetText::setFont(Font font) { m_rec.set("Font", font, [&] { m_inner.setFont(std::move(font)); }); }
void RecordingRivetText::setHiliteColor(OLE_COLOR colour) {
    m_rec.set("HiliteColor", colour, [&] { m_inner.setHiliteColor(colour); });
}
// The same rule holds for the picture: logged first, moved afterwards.
void RecordingRivetText::setBackPicture(Picture picture) {
    m_rec.set("BackPicture", picture, [&] { m_inner.setBackPicture(std::move(picture)); });
}

}  // namespace termix::recording
