// System and file cursors; the shown cursor is the application-wide override while it is not the arrow.
#include "platform/qt_cursors.h"

#include <QPixmap>
#include <cerrno>

#include "platform/picture_files.h"
#include "platform/pointer_override.h"
#include "platform/qt_bridge.h"

namespace termix::qt {

namespace {
// Hands out numeric handles for QCursor objects and passes the chosen one to PointerOverride.
// System cursors are created once per id, while each file load adds a new handle. Entries are not
// removed, so a handle stays good for the object's lifetime. Failures are reported through errno.
constexpr int32_t kIdcIBeam = 32513;
constexpr int32_t kIdcCross = 32515;
constexpr int32_t kIdcHand = 32649;

std::optional<Qt::CursorShape> systemShape(int32_t id) {
    switch (id) {
    case IDC_ARROW: return Qt::ArrowCursor;
    case IDC_WAIT: return Qt::WaitCursor;
    case kIdcIBeam: return Qt::IBeamCursor;
    case kIdcCross: return Qt::CrossCursor;
    case kIdcHand: return Qt::PointingHandCursor;
    default: return std::nullopt;
    }
}
}  // namespace

HCURSOR QtCursors::add(QCursor cursor) {
    const HCURSOR handle = m_next++;
    m_cursors.emplace(handle, std::move(cursor));
    return handle;
}

HCURSOR QtCursors::LoadCursorA(int32_t instance, int32_t id) {
    const auto shape = systemShape(id);
    if (instance != 0 || !shape) {
        errno = EINVAL;
        return 0;
    }
    auto it = m_system.find(id);
    // Repeated loads give the same handle, which SetCursor needs to recognise the arrow by
    // comparing handles.
    if (it != m_system.end()) return it->second;
    const HCURSOR handle = add(QCursor(*shape));
    m_system.emplace(id, handle);
    return handle;
}

HCURSOR QtCursors::LoadCursorFromFileA(const std::u16string& path) {
    const LoadedImage loaded = readPictureFile(toQString(path));
    // A missing, refused or undecodable file all end here with the same error.
    if (loaded.image.isNull()) {
        errno = ENOENT;
        return 0;
    }
    // A picture that is not a cursor file keeps the default hot spot (0, 0), its top-left corner.
    return add(QCursor(QPixmap::fromImage(loaded.image), loaded.hotSpot.x(), loaded.hotSpot.y()));
}

HCURSOR QtCursors::GetCursor() {
    if (m_current == 0) m_current = LoadCursorA(0, IDC_ARROW);
    return m_current;
}

HCURSOR QtCursors::SetCursor(HCURSOR cursor) {
    const HCURSOR previous = GetCursor();
    const QCursor* shape = cursorOf(cursor);
    // An unknown handle leaves the pointer as it was. For 0 shape is null as well, but the
    // blank-cursor branch does not dereference it.
    if (cursor != 0 && !shape) {
        errno = EINVAL;
        return previous;
    }
    m_current = cursor;
    if (cursor == 0)
        PointerOverride::instance().setShown(QCursor(Qt::BlankCursor));
    else if (cursor == LoadCursorA(0, IDC_ARROW))
        PointerOverride::instance().setShown(std::nullopt);  // the normal state: each widget's own pointer
    else
        PointerOverride::instance().setShown(*shape);
    return previous;
}

const QCursor* QtCursors::cursorOf(HCURSOR handle) const {
    auto it = m_cursors.find(handle);
    // Map nodes do not move on insertion, so this pointer survives the LoadCursorA call that
    // SetCursor makes before using it.
    return it == m_cursors.end() ? nullptr : &it->second;
}

}  // namespace termix::qt
