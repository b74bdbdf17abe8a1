// Recording decorator of the cursor calls.
#include "recording/recording_cursors.h"

namespace termix::recording {

// Passes cursor calls to the inner object and logs each with its arguments and the handle it
// returned. Since all four return a value, an entry appears only after the inner call has ended,
// even for SetCursor.
HCURSOR RecordingCursors::LoadCursorA(int32_t instance, int32_t id) {
    return m_rec.call("LoadCursorA", [&] { return m_inner.LoadCursorA(instance, id); }, instance, id);
}
HCURSOR RecordingCursors::LoadCursorFromFileA(const std::u16string& path) {
    return m_rec.call("LoadCursorFromFileA", [&] { return m_inner.LoadCursorFromFileA(path); }, path);
}
HCURSOR RecordingCursors::GetCursor() { return m_rec.call("GetCursor", [&] { return m_inner.GetCursor(); }); }
HCURSOR RecordingCursors::SetCursor(HCURSOR cursor) {
    return m_rec.call("SetCursor", [&] { return m_inner.SetCursor(cursor); }, cursor);
}

}  // namespace termix::recording
