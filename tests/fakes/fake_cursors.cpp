// Test double of the cursor calls.
#include "fakes/fake_cursors.h"

#include "fakes/fake_toolkit.h"

namespace termix::fakes {

// Answers cursor loads with fixed handles for the two system cursors and new ones for loadable
// files, and with 0 when nothing can be loaded. SetCursor accepts any handle unchecked, logs it
// and returns the one it replaces.
HCURSOR FakeCursors::LoadCursorA(int32_t instance, int32_t id) {
    hit("LoadCursorA");
    if (instance != 0) return 0;
    if (id == IDC_ARROW) return kArrow;
    if (id == IDC_WAIT) return kWait;
    return 0;
}

HCURSOR FakeCursors::LoadCursorFromFileA(const std::u16string& path) {
    hit("LoadCursorFromFileA");
    if (!m_toolkit || !m_toolkit->isLoadable(path)) return 0;
    // Each load takes a new handle, even for a path loaded before.
    const HCURSOR h = m_next++;
    m_files[h] = path;
    return h;
}

HCURSOR FakeCursors::GetCursor() {
    hit("GetCursor");
    return current;
}

HCURSOR FakeCursors::SetCursor(HCURSOR cursor) {
    hit("SetCursor");
    shown.push_back(cursor);
    const HCURSOR previous = current;
    current = cursor;
    return previous;
}

std::u16string FakeCursors::fileOf(HCURSOR cursor) const {
    auto it = m_files.find(cursor);
    return it == m_files.end() ? std::u16string() : it->second;
}

}  // namespace termix::fakes
