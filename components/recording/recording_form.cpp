// Recording decorator of the tool's window.
#include "recording/recording_form.h"

namespace termix::recording {

// Forwards the window's members to the inner form and leaves a log entry for each. Reads are
// logged with the answer the inner form gave, writes and the two void calls before the form acts.
// The lambdas capture by reference, which works because the recorder runs them before the method
// returns and does not keep them.
HWND RecordingForm::hWnd() const { return m_rec.get("hWnd", [&] { return m_inner.hWnd(); }); }
bool RecordingForm::Visible() const { return m_rec.get("Visible", [&] { return m_inner.Visible(); }); }
void RecordingForm::setVisible(bool v) { m_rec.set("Visible", v, [&] { m_inner.setVisible(v); }); }
bool RecordingForm::Enabled() const { return m_rec.get("Enabled", [&] { return m_inner.Enabled(); }); }
void RecordingForm::setEnabled(bool v) { m_rec.set("Enabled", v, [&] { m_inner.setEnabled(v); }); }
float RecordingForm::Left() const { return m_rec.get("Left", [&] { return m_inner.Left(); }); }
void RecordingForm::setLeft(float v) { m_rec.set("Left", v, [&] { m_inner.setLeft(v); }); }
float RecordingForm::Top() const { return m_rec.get("Top", [&] { return m_inner.Top(); }); }
void RecordingForm::setTop(float v) { m_rec.set("Top", v, [&] { m_inner.setTop(v); }); }
float RecordingForm::Width() const { return m_rec.get("Width", [&] { return m_inner.Width(); }); }
void RecordingForm::setWidth(float v) { m_rec.set("Width", v, [&] { m_inner.setWidth(v); }); }
float RecordingForm::Height() const { return m_rec.get("Height", [&] { return m_inner.Height(); }); }
void RecordingForm::setHeight(float v) { m_rec.set("Height", v, [&] { m_inner.setHeight(v); }); }
// Logged as one call with four arguments: Move(10, 20, 300, 200) gives a single Move entry holding
// 10, 20, 300, 200, not four property writes.
void RecordingForm::Move(float left, float top, float width, float height) {
    m_rec.call("Move", [&] { m_inner.Move(left, top, width, height); }, left, top, width, height);
}
Picture RecordingForm::picture() const { return m_rec.get("Picture", [&] { return m_inner.picture(); }); }
// p is both logged and moved. The recorder converts it to a log value before it runs the lambda,
// so the move cannot empty the picture that is logged; forwarding first would break this.
void RecordingForm::setPicture(Picture p) { m_rec.set("Picture", p, [&] { m_inner.setPicture(std::move(p)); }); }
OLE_COLOR RecordingForm::BackColor() const { return m_rec.get("BackColor", [&] { return m_inner.BackColor(); }); }
void RecordingForm::setBackColor(OLE_COLOR c) { m_rec.set("BackColor", c, [&] { m_inner.setBackColor(c); }); }
Picture RecordingForm::MouseIcon() const { return m_rec.get("MouseIcon", [&] { return m_inner.MouseIcon(); }); }
// Depends on the same record-then-move order as setPicture.
void RecordingForm::setMouseIcon(Picture p) { m_rec.set("MouseIcon", p, [&] { m_inner.setMouseIcon(std::move(p)); }); }
// The entry is in the log before the form starts to unload, so it remains there even if unloading
// throws.
void RecordingForm::Unload() { m_rec.call("Unload", [&] { m_inner.Unload(); }); }

}  // namespace termix::recording
