// OS window calls over the handle registry.
#include "platform/qt_window_system.h"

#include <QMdiArea>
#include <cerrno>
#include <sys/random.h>

#include "platform/mdi_embedding.h"
#include "platform/qt_bridge.h"
#include "platform/window_registry.h"

namespace termix::qt {

namespace {
// Serves window calls by resolving handles in WindowRegistry and then reading or changing the
// entry's widget or style words. A window call that fails returns 0 and leaves its reason in
// errno, which LastDllError() hands back; success does not reset errno. Embedding in a document
// area needs both a QMdiArea as parent and the WS_EX_MDICHILD bit, and SetParent and SetWindowLong
// may supply the two in either order.
bool titleMatches(const QWidget* widget, const std::optional<std::u16string>& title) {
    return !title || widget->windowTitle() == toQString(*title);
}

// A window with the MDI-child bit under a document area lives as one of its sub-windows.
void applyMdiChild(WindowEntry& entry, QWidget* parent) {
    // Clearing the bit later does nothing here: the window stays where it is.
    if ((entry.exStyle & WS_EX_MDICHILD) && qobject_cast<QMdiArea*>(parent)) embedInMdiArea(entry.widget, parent);
}

// Unregistered widgets in between, such as a document area's viewport, are skipped, so the result
// is a window that callers can have a handle for.
QWidget* registeredParent(const QWidget* widget) {
    auto& registry = WindowRegistry::instance();
    for (QWidget* w = widget->parentWidget(); w; w = w->parentWidget())
        if (registry.handleOf(w)) return w;
    return nullptr;
}
}  // namespace

HWND QtWindowSystem::FindWindowEx(HWND parent, HWND childAfter, const std::u16string& className,
                                  const std::optional<std::u16string>& title) {
    auto& registry = WindowRegistry::instance();
    if (parent != 0 && !registry.find(parent)) {
        errno = EINVAL;
        return 0;
    }
    // With childAfter 0 the search starts at the first child; otherwise everything up to and
    // including childAfter is skipped. Among children 0x10000, 0x10004 and 0x10008, a childAfter
    // of 0x10004 leaves only 0x10008 to test. A childAfter that is not among the children ends in
    // ENOENT.
    bool afterSeen = childAfter == 0;
    for (HWND child : registry.childrenOf(parent)) {
        if (!afterSeen) {
            afterSeen = child == childAfter;
            continue;
        }
        const WindowEntry* entry = registry.find(child);
        // An absent title matches any window, while an empty one matches only windows whose title
        // is empty. The class name must agree exactly, case included.
        if (entry && entry->className == className && titleMatches(entry->widget, title)) return child;
    }
    errno = ENOENT;
    return 0;
}

HWND QtWindowSystem::SetParent(HWND child, HWND newParent) {
    auto& registry = WindowRegistry::instance();
    WindowEntry* entry = registry.find(child);
    WindowEntry* parentEntry = newParent ? registry.find(newParent) : nullptr;
    // A newParent of 0 is valid and means no parent; only a non-zero handle that is not registered
    // is refused.
    if (!entry || (newParent && !parentEntry) || child == newParent) {
        errno = EINVAL;
        return 0;
    }
    // The old parent has to be read before the move changes the parent chain. For a window without
    // a registered parent the result is 0 even on success.
    const QWidget* before = registeredParent(entry->widget);
    const HWND previous = registry.handleOf(before);
    QWidget* target = parentEntry ? parentEntry->widget.data() : nullptr;
    if (qobject_cast<QMdiArea*>(target) && (entry->exStyle & WS_EX_MDICHILD))
        embedInMdiArea(entry->widget, target);
    else if (auto* area = qobject_cast<QMdiArea*>(target))
        placeUnder(entry->widget, area->viewport());  // a sub-window once the MDI-child bit is set
    else
        placeUnder(entry->widget, target);
    return previous;
}

int32_t QtWindowSystem::GetWindowLong(HWND window, int32_t index) {
    WindowEntry* entry = WindowRegistry::instance().find(window);
    if (!entry || (index != GWL_STYLE && index != GWL_EXSTYLE)) {
        errno = EINVAL;
        return 0;
    }
    return index == GWL_STYLE ? entry->style : entry->exStyle;
}

int32_t QtWindowSystem::SetWindowLong(HWND window, int32_t index, int32_t value) {
    WindowEntry* entry = WindowRegistry::instance().find(window);
    if (!entry || (index != GWL_STYLE && index != GWL_EXSTYLE)) {
        errno = EINVAL;
        return 0;
    }
    // The reference points into the registry entry, so the assignment below changes the stored
    // word. Writing GWL_STYLE stores the number and leaves the widget as it is.
    int32_t& word = index == GWL_STYLE ? entry->style : entry->exStyle;
    const int32_t previous = word;
    word = value;
    if (index == GWL_EXSTYLE) {
        QWidget* parent = entry->widget->parentWidget();
        // Re-parented under a document area's viewport before the bit was set.
        if (parent && qobject_cast<QMdiArea*>(parent->parentWidget())) parent = parent->parentWidget();
        applyMdiChild(*entry, parent);
    }
    return previous;
}

HRESULT PosixSystem::CoCreateGuid(GUID* result) {
    if (!result) return E_POINTER;
    uint8_t bytes[16];
    std::size_t filled = 0;
    // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop goes
    // on until all 16 are there. On any other error *result is still untouched.
    while (filled < sizeof bytes) {
        const ssize_t n = getrandom(bytes + filled, sizeof bytes - filled, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            return E_FAIL;
        }
        filled += static_cast<std::size_t>(n);
    }
    // The masks keep the random low bits and fix the high ones: 0xFF becomes 0x4F in byte 6 and
    // 0xBF in byte 8.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    // Shifts put the first byte highest on any host: bytes 12 34 56 78 give Data1 0x12345678.
    result->Data1 = (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | bytes[3];
    result->Data2 = static_cast<uint16_t>((bytes[4] << 8) | bytes[5]);
    result->Data3 = static_cast<uint16_t>((bytes[6] << 8) | bytes[7]);
    for (int i = 0; i < 8; ++i) result->Data4[i] = bytes[8 + i];
    return S_OK;
}

// Must be called right after the failure, since any later library call on the thread may overwrite
// errno.
int32_t PosixSystem::LastDllError() { return errno; }

}  // namespace termix::qt
