// Recording decorator of the toolkit label.
#include "recording/recording_label.h"

namespace termix::recording {

// Adds the label's text and font members to the shared control ones. The caption read is logged
// with the text the inner label returned; the writes are logged with the requested value, whether
// or not the label accepts it.
std::u16string RecordingLabel::Caption() const { return m_rec.get("Caption", [&] { return m_inner.Caption(); }); }
void RecordingLabel::setCaption(const std::u16string& text) {
    m_rec.set("Caption", text, [&] { m_inner.setCaption(text); });
}
void RecordingLabel::setFontName(const std::u16string& name) {
    m_rec.set("FontName", name, [&] { m_inner.setFontName(name); });
}
void RecordingLabel::setFontSize(float points) { m_rec.set("FontSize", points, [&] { m_inner.setFontSize(points); }); }
void RecordingLabel::setFontBold(bool bold) { m_rec.set("FontBold", bold, [&] { m_inner.setFontBold(bold); }); }

}  // namespace termix::recording
