// Test double of the OS window calls.
#include "fakes/fake_window_system.h"

#include "base/text.h"

namespace termix::fakes {

// Handles count up from 0x100 and are not reused after a removal: the first window is 0x100, the
// second 0x101. The parent is stored unchecked.
HWND FakeWindowSystem::addWindow(HWND parent, const std::u16string& className, const std::u16string& title,
                                 int32_t style, int32_t exStyle) {
    const HWND h = m_next++;
    m_windows[h] = Window{parent, className, title, style, exStyle};
    return h;
}

void FakeWindowSystem::removeWindow(HWND handle) {
    // children() returns a copy, so the recursive calls can erase map entries while this loop
    // runs.
    for (HWND child : children(handle)) removeWindow(child);
    m_windows.erase(handle);
}

// The pointer leads into the map and stays valid while other windows come and go, until this one
// is removed.
const FakeWindowSystem::Window* FakeWindowSystem::window(HWND handle) const {
    auto it = m_windows.find(handle);
    return it == m_windows.end() ? nullptr : &it->second;
}

std::vector<HWND> FakeWindowSystem::children(HWND parent) const {
    std::vector<HWND> out;
    for (const auto& [h, w] : m_windows)
        if (w.parent == parent) out.push_back(h);
    return out;
}

HWND FakeWindowSystem::FindWindowEx(HWND parent, HWND childAfter, const std::u16string& className,
                                    const std::optional<std::u16string>& title) {
    hit("FindWindowEx");
    if (childAfter != 0) {
        // A childAfter that is gone or sits under another parent ends the search with 0.
        const Window* after = window(childAfter);
        if (!after || after->parent != parent) return 0;
    }
    // upper_bound starts at the first handle above childAfter, so passing each result back in
    // walks the matches once, in creation order.
    for (auto it = childAfter ? m_windows.upper_bound(childAfter) : m_windows.begin(); it != m_windows.end(); ++it) {
        const Window& w = it->second;
        if (w.parent != parent || !equalsIgnoreCase(w.className, className)) continue;
        // No title matches any window; an empty one matches only untitled windows.
        if (title && w.title != *title) continue;
        return it->first;
    }
    return 0;
}

HWND FakeWindowSystem::SetParent(HWND child, HWND newParent) {
    hit("SetParent");
    auto it = m_windows.find(child);
    if (it == m_windows.end() || (newParent != 0 && !m_windows.count(newParent)) || newParent == child) return 0;
    const HWND previous = it->second.parent;
    it->second.parent = newParent;
    // 0 already means failure, so a window that was top level reports kDesktop.
    return previous ? previous : kDesktop;
}

int32_t FakeWindowSystem::GetWindowLong(HWND handle, int32_t index) {
    hit("GetWindowLong");
    const Window* w = window(handle);
    if (!w) return 0;
    if (index == GWL_STYLE) return w->style;
    if (index == GWL_EXSTYLE) return w->exStyle;
    return 0;
}

int32_t FakeWindowSystem::SetWindowLong(HWND handle, int32_t index, int32_t value) {
    hit("SetWindowLong");
    auto it = m_windows.find(handle);
    if (it == m_windows.end()) return 0;
    int32_t* word = index == GWL_STYLE ? &it->second.style : index == GWL_EXSTYLE ? &it->second.exStyle : nullptr;
    if (!word) return 0;
    const int32_t previous = *word;
    *word = value;
    return previous;
}

}  // namespace termix::fakes
