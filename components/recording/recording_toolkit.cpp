// Recording decorator of the window toolkit's facilities.
#include "recording/recording_toolkit.h"

namespace termix::recording {

// Passes the program's requests to a wrapped IToolkit and has them recorded on the way. The two
// scale factors are read as properties through m_rec.get; the rest are recorded as calls with
// their arguments, and results come back through the recorder to the caller.
float RecordingToolkit::TwipsPerPixelX() const {
    return m_rec.get("TwipsPerPixelX", [&] { return m_inner.TwipsPerPixelX(); });
}
float RecordingToolkit::TwipsPerPixelY() const {
    return m_rec.get("TwipsPerPixelY", [&] { return m_inner.TwipsPerPixelY(); });
}
void RecordingToolkit::DoEvents() { m_rec.call("DoEvents", [&] { m_inner.DoEvents(); }); }
void RecordingToolkit::MsgBox(const std::u16string& text, const std::u16string& title) {
    m_rec.call("MsgBox", [&] { m_inner.MsgBox(text, title); }, text, title);
}
bool RecordingToolkit::FileExists(const std::u16string& path) {
    return m_rec.call("FileExists", [&] { return m_inner.FileExists(path); }, path);
}
void RecordingToolkit::Kill(const std::u16string& path) { m_rec.call("Kill", [&] { m_inner.Kill(path); }, path); }
Picture RecordingToolkit::LoadPicture(const std::u16string& path) {
    // The caller gets the loaded picture, while the log gets the path and, by toValue's rule for
    // shared objects, null for the result.
    return m_rec.call("LoadPicture", [&] { return m_inner.LoadPicture(path); }, path);
}
// Recorded as a call and not as a property read.
Font RecordingToolkit::createFont() { return m_rec.call("createFont", [&] { return m_inner.createFont(); }); }
void RecordingToolkit::setScreenMousePointer(int16_t pointer, Picture icon) {
    m_rec.call("setScreenMousePointer", [&] { m_inner.setScreenMousePointer(pointer, icon); }, pointer, icon);
}

}  // namespace termix::recording
