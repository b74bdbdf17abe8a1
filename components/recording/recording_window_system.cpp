// Recording decorator of the OS window calls.
#include "recording/recording_window_system.h"

namespace termix::recording {

HWND RecordingWindowSystem::FindWindowEx(HWND parent, HWND childAfter, const std::u16string& className,
                                         const std::optional<std::u16string>& title) {
    // A missing title is logged as null and an empty one as an empty text, so the two stay
    // distinct in the log.
    return m_rec.call(
        "FindWindowEx", [&] { return m_inner.FindWindowEx(parent, childAfter, className, title); }, parent,
        childAfter, className, title);
}
HWND RecordingWindowSystem::SetParent(HWND child, HWND newParent) {
    return m_rec.call("SetParent", [&] { return m_inner.SetParent(child, newParent); }, child, newParent);
}
int32_t RecordingWindowSystem::GetWindowLong(HWND window, int32_t index) {
    return m_rec.call("GetWindowLong", [&] { return m_inner.GetWindowLong(window, index); }, window, index);
}
int32_t RecordingWindowSystem::SetWindowLong(HWND window, int32_t index, int32_t value) {
    return m_rec.call("SetWindowLong", [&] { return m_inner.SetWindowLong(window, index, value); }, window, index,
                      value);
}

}  // namespace termix::recording
