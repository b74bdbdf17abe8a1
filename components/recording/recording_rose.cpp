// Recording decorator of the script-driven button panel.
#include "recording/recording_rose.h"

namespace termix::recording {

// Stands between the program and a wrapped IRose and has the traffic in both directions recorded.
// Apart from the binding of events, a method hands m_rec a log name, a lambda that makes the real
// call on m_inner, and the values to log. Property setters go through m_rec.set and other
// operations through m_rec.call, whose result is handed back where there is one. Events travel the
// other way, through handlers that m_rec wraps before the inner panel gets them.
void RecordingRose::bindEvents(RoseEvents events) {
    // The list is matched to the fields of RoseEvents by position, so its order must follow the
    // struct. Two handlers of the same signature would swap without a compiler error.
    m_inner.bindEvents({
        m_rec.event("ButtonPress", std::move(events.ButtonPress)),
        m_rec.event("ButtonGotFocus", std::move(events.ButtonGotFocus)),
        m_rec.event("ButtonLostFocus", std::move(events.ButtonLostFocus)),
    });
}

void RecordingRose::setScriptFolder(const std::u16string& folder) {
    // The lambda captures by reference, so it must run before this method returns; folder would
    // dangle if it were kept for later.
    m_rec.set("ScriptFolder", folder, [&] { m_inner.setScriptFolder(folder); });
}
void RecordingRose::setShowToolTip(bool v) { m_rec.set("ShowToolTip", v, [&] { m_inner.setShowToolTip(v); }); }
void RecordingRose::SetBackdrop(Picture picture, int16_t width, int16_t height, int16_t left, int16_t top,
                                int16_t flag) {
    // The arguments appear twice on purpose: once inside the lambda for the panel and once after
    // it for the log. A parameter added here needs both places.
    m_rec.call(
        "SetBackdrop", [&] { m_inner.SetBackdrop(picture, width, height, left, top, flag); }, picture, width,
        height, left, top, flag);
}
void RecordingRose::LoadScript(const std::u16string& path) {
    m_rec.call("LoadScript", [&] { m_inner.LoadScript(path); }, path);
}
void RecordingRose::SetButtonState(const std::u16string& name, int16_t state, bool redraw) {
    m_rec.call("SetButtonState", [&] { m_inner.SetButtonState(name, state, redraw); }, name, state, redraw);
}
int16_t RecordingRose::GetButtonState(const std::u16string& name) {
    // Goes through call because the query takes an argument, and the name tells one button's
    // record from another's. The lambda must return the inner result, or there is nothing to pass
    // back.
    return m_rec.call("GetButtonState", [&] { return m_inner.GetButtonState(name); }, name);
}
bool RecordingRose::IsButtonEnabled(const std::u16string& name) {
    return m_rec.call("IsButtonEnabled", [&] { return m_inner.IsButtonEnabled(name); }, name);
}
void RecordingRose::setPictureFile(const std::u16string& path) {
    m_rec.set("PictureFile", path, [&] { m_inner.setPictureFile(path); });
}
void RecordingRose::LoadForm(const std::u16string& formName) {
    m_rec.call("LoadForm", [&] { m_inner.LoadForm(formName); }, formName);
}
void RecordingRose::ShowForm(const std::u16string& formName) {
    m_rec.call("ShowForm", [&] { m_inner.ShowForm(formName); }, formName);
}
void RecordingRose::Refresh() { m_rec.call("Refresh", [&] { m_inner.Refresh(); }); }
void RecordingRose::setToolTipFontSize(const std::u16string& size) {
    // The size is text here, so it is logged as text, unlike the integer of setLabelFontSize.
    m_rec.set("ToolTipFontSize", size, [&] { m_inner.setToolTipFontSize(size); });
}
void RecordingRose::setToolTipForeColor(OLE_COLOR c) {
    m_rec.set("ToolTipForeColor", c, [&] { m_inner.setToolTipForeColor(c); });
}
void RecordingRose::setToolTipShadowColor(OLE_COLOR c) {
    m_rec.set("ToolTipShadowColor", c, [&] { m_inner.setToolTipShadowColor(c); });
}
void RecordingRose::setToolTipBackColor(OLE_COLOR c) {
    m_rec.set("ToolTipBackColor", c, [&] { m_inner.setToolTipBackColor(c); });
}
void RecordingRose::setToolTipTime(int16_t t) { m_rec.set("ToolTipTime", t, [&] { m_inner.setToolTipTime(t); }); }
void RecordingRose::DefineButton(const std::u16string& name, const std::u16string& definition) {
    m_rec.call("DefineButton", [&] { m_inner.DefineButton(name, definition); }, name, definition);
}
void RecordingRose::SetButtonToolTip(const std::u16string& name, const std::u16string& text) {
    m_rec.call("SetButtonToolTip", [&] { m_inner.SetButtonToolTip(name, text); }, name, text);
}
void RecordingRose::setLabelFont(int16_t fontNumber) {
    m_rec.set("LabelFont", fontNumber, [&] { m_inner.setLabelFont(fontNumber); });
}
void RecordingRose::setLabelFontSize(int16_t size) {
    m_rec.set("LabelFontSize", size, [&] { m_inner.setLabelFontSize(size); });
}
void RecordingRose::setLabelBold(bool v) { m_rec.set("LabelBold", v, [&] { m_inner.setLabelBold(v); }); }
void RecordingRose::setLabelItalic(bool v) { m_rec.set("LabelItalic", v, [&] { m_inner.setLabelItalic(v); }); }
void RecordingRose::setForeColor(OLE_COLOR c) { m_rec.set("ForeColor", c, [&] { m_inner.setForeColor(c); }); }
void RecordingRose::AddLabel(int32_t left, int32_t top, const std::u16string& text) {
    m_rec.call("AddLabel", [&] { m_inner.AddLabel(left, top, text); }, left, top, text);
}

}  // namespace termix::recording
