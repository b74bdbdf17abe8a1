// Recording decorator of the learner's speech panel.
#include "recording/recording_sr_vis_interface.h"

namespace termix::recording {

// Records the conversation between the program and a wrapped speech panel. Reads of a property go
// through m_rec.get, writes through m_rec.set, and operations through m_rec.call; in each case a
// lambda does the real work on m_inner. The panel's own events are wrapped by m_rec.event before
// they are bound, so a click passes the recorder on its way to the program's handler. No panel
// state is held here.
void RecordingSrVisInterface::bindEvents(SrVisInterfaceEvents events) {
    // The wrapped handlers fill SrVisInterfaceEvents by position, so keep this order equal to that
    // of its fields. The log names are plain strings which the compiler cannot check against the
    // fields beside them.
    m_inner.bindEvents({
        m_rec.event("MicSwitchChanged", std::move(events.MicSwitchChanged)),
        m_rec.event("PlayBackClicked", std::move(events.PlayBackClicked)),
        m_rec.event("RecModeSwitchedOn", std::move(events.RecModeSwitchedOn)),
        m_rec.event("SrModeSwitchedOn", std::move(events.SrModeSwitchedOn)),
    });
}

void RecordingSrVisInterface::InitInterface(const std::u16string& folder, Picture picture, bool srOffered) {
    // The picture goes to the panel as it is, but toValue turns shared objects into null, so a log
    // can't tell one picture from another.
    m_rec.call("InitInterface", [&] { m_inner.InitInterface(folder, picture, srOffered); }, folder, picture,
               srOffered);
}
void RecordingSrVisInterface::ShowLevel(float level) {
    // Floats are logged by their shortest decimal form: a level of 0.1f appears as 0.1 and not as
    // the longer double nearest to the float.
    m_rec.call("ShowLevel", [&] { m_inner.ShowLevel(level); }, level);
}
void RecordingSrVisInterface::ResetLevel() { m_rec.call("ResetLevel", [&] { m_inner.ResetLevel(); }); }
void RecordingSrVisInterface::setRecordState(int32_t state) {
    m_rec.set("RecordState", state, [&] { m_inner.setRecordState(state); });
}
void RecordingSrVisInterface::setSrFeedbackText(const std::u16string& text) {
    m_rec.set("SrFeedbackText", text, [&] { m_inner.setSrFeedbackText(text); });
}
void RecordingSrVisInterface::setWordMarks(const std::u16string& phrase, const std::u16string& words) {
    // With two values this does not fit m_rec.set, which takes one, so it is recorded as a call.
    // That is why its log name keeps the set prefix that the property names drop.
    m_rec.call("setWordMarks", [&] { m_inner.setWordMarks(phrase, words); }, phrase, words);
}
void RecordingSrVisInterface::setSrFeedbackShown(bool v) {
    m_rec.set("SrFeedbackShown", v, [&] { m_inner.setSrFeedbackShown(v); });
}
bool RecordingSrVisInterface::MicSwitchOn() const {
    // Getter and setter share one log name; whether it was a read or a write depends on get or set
    // being used. The method can be const because it changes nothing in this object's own fields.
    return m_rec.get("MicSwitchOn", [&] { return m_inner.MicSwitchOn(); });
}
void RecordingSrVisInterface::setMicSwitchOn(bool v) {
    m_rec.set("MicSwitchOn", v, [&] { m_inner.setMicSwitchOn(v); });
}
bool RecordingSrVisInterface::SrModeOn() const { return m_rec.get("SrModeOn", [&] { return m_inner.SrModeOn(); }); }
void RecordingSrVisInterface::setSrModeOn(bool v) { m_rec.set("SrModeOn", v, [&] { m_inner.setSrModeOn(v); }); }
bool RecordingSrVisInterface::SrAvailable() const {
    return m_rec.get("SrAvailable", [&] { return m_inner.SrAvailable(); });
}
void RecordingSrVisInterface::setSrAvailable(bool v) {
    m_rec.set("SrAvailable", v, [&] { m_inner.setSrAvailable(v); });
}
void RecordingSrVisInterface::setPlayBackEnabled(bool v) {
    m_rec.set("PlayBackEnabled", v, [&] { m_inner.setPlayBackEnabled(v); });
}
bool RecordingSrVisInterface::RecModeOn() const { return m_rec.get("RecModeOn", [&] { return m_inner.RecModeOn(); }); }
void RecordingSrVisInterface::setRecModeOn(bool v) { m_rec.set("RecModeOn", v, [&] { m_inner.setRecModeOn(v); }); }
void RecordingSrVisInterface::setMicSwitchTT(const std::u16string& text) {
    m_rec.set("MicSwitchTT", text, [&] { m_inner.setMicSwitchTT(text); });
}
void RecordingSrVisInterface::setPlaybackTT(const std::u16string& text) {
    m_rec.set("PlaybackTT", text, [&] { m_inner.setPlaybackTT(text); });
}
void RecordingSrVisInterface::setSrSwitchButTT(const std::u16string& text) {
    m_rec.set("SrSwitchButTT", text, [&] { m_inner.setSrSwitchButTT(text); });
}
void RecordingSrVisInterface::setShowToolTip(bool v) {
    m_rec.set("ShowToolTip", v, [&] { m_inner.setShowToolTip(v); });
}
void RecordingSrVisInterface::setToolTipTime(int16_t v) {
    m_rec.set("ToolTipTime", v, [&] { m_inner.setToolTipTime(v); });
}
void RecordingSrVisInterface::setToolTipFontSize(int16_t v) {
    m_rec.set("ToolTipFontSize", v, [&] { m_inner.setToolTipFontSize(v); });
}
void RecordingSrVisInterface::setToolTipFontBold(bool v) {
    m_rec.set("ToolTipFontBold", v, [&] { m_inner.setToolTipFontBold(v); });
}
void RecordingSrVisInterface::setToolTipForeColor(OLE_COLOR c) {
    m_rec.set("ToolTipForeColor", c, [&] { m_inner.setToolTipForeColor(c); });
}
void RecordingSrVisInterface::setToolTipShadowColor(OLE_COLOR c) {
    m_rec.set("ToolTipShadowColor", c, [&] { m_inner.setToolTipShadowColor(c); });
}
void RecordingSrVisInterface::setToolTipBackColor(OLE_COLOR c) {
    m_rec.set("ToolTipBackColor", c, [&] { m_inner.setToolTipBackColor(c); });
}
void RecordingSrVisInterface::setSrFeedbackFontName(const std::u16string& name) {
    m_rec.set("SrFeedbackFontName", name, [&] { m_inner.setSrFeedbackFontName(name); });
}
void RecordingSrVisInterface::setSrFeedbackFontSize(float size) {
    // Fractional sizes survive in the log: 8.25f is written as 8.25.
    m_rec.set("SrFeedbackFontSize", size, [&] { m_inner.setSrFeedbackFontSize(size); });
}
void RecordingSrVisInterface::setSrFeedbackFontBold(bool v) {
    m_rec.set("SrFeedbackFontBold", v, [&] { m_inner.setSrFeedbackFontBold(v); });
}
void RecordingSrVisInterface::setSrFeedbackForeColor(OLE_COLOR c) {
    m_rec.set("SrFeedbackForeColor", c, [&] { m_inner.setSrFeedbackForeColor(c); });
}
void RecordingSrVisInterface::setMousePointer(int16_t pointer) {
    m_rec.set("MousePointer", pointer, [&] { m_inner.setMousePointer(pointer); });
}
void RecordingSrVisInterface::setMouseIcon(Picture icon) {
    // The move empties icon, so the lambda can pass the picture on just once; a second run would
    // hand over an empty one. The log loses nothing if it reads icon afterwards, since a picture
    // is logged as null either way.
    m_rec.set("MouseIcon", icon, [&] { m_inner.setMouseIcon(std::move(icon)); });
}

}  // namespace termix::recording
