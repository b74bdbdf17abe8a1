// The handle registry of toolkit windows.
#include "platform/window_registry.h"

#include <QObject>

namespace termix::qt {

namespace {
// Hands out numeric handles for widgets and finds an entry by handle through the map, or a handle
// by scanning the entries for the widget. Parent relations are not stored but read from Qt's
// parent chain at each question, so re-parenting needs no update here. A destroyed widget takes
// its entry along.
constexpr int32_t kOverlappedWindow = 0x00CF0000;  // caption, system menu, frame, min and max boxes
constexpr int32_t kHandleStep = 4;
}  // namespace

WindowRegistry& WindowRegistry::instance() {
    static WindowRegistry registry;
    return registry;
}

HWND WindowRegistry::add(QWidget* widget, const std::u16string& className) {
    if (!widget) return 0;
    if (const HWND existing = handleOf(widget)) {
        // Registering again replaces the class name only; handle and style words stay.
        m_entries[existing].className = className;
        return existing;
    }
    const HWND handle = m_next;
    // Numbers only rise (0x10000, 0x10004, ...) and remove() gives none back. The map sorts by
    // handle, which is what makes childrenOf() follow registration order.
    m_next += kHandleStep;
    WindowEntry entry;
    entry.widget = widget;
    entry.className = className;
    // The style words record what the widget is at this moment; a later change of parent does not
    // adjust them.
    if (widget->isWindow()) {
        entry.style = kOverlappedWindow;
        entry.exStyle = WS_EX_APPWINDOW;
    } else {
        entry.style = WS_CHILD;
    }
    m_entries.emplace(handle, std::move(entry));
    // Captures the handle, not the widget, which is already being torn down when the signal
    // arrives. If the entry was removed earlier, erasing it again does nothing.
    QObject::connect(widget, &QObject::destroyed, [handle] { WindowRegistry::instance().remove(handle); });
    return handle;
}

void WindowRegistry::remove(HWND handle) { m_entries.erase(handle); }

WindowEntry* WindowRegistry::find(HWND handle) {
    auto it = m_entries.find(handle);
    if (it == m_entries.end() || !it->second.widget) return nullptr;
    // The pointer holds until this entry is removed; adding other entries does not move it.
    return &it->second;
}

HWND WindowRegistry::handleOf(const QWidget* widget) const {
    if (!widget) return 0;
    for (const auto& [handle, entry] : m_entries)
        if (entry.widget == widget) return handle;
    return 0;
}

HWND WindowRegistry::parentOf(const QWidget* widget) const {
    for (const QWidget* w = widget->parentWidget(); w; w = w->parentWidget())
        if (const HWND h = handleOf(w)) return h;
    return 0;
}

std::vector<HWND> WindowRegistry::childrenOf(HWND parent) const {
    std::vector<HWND> result;
    for (const auto& [handle, entry] : m_entries)
        if (entry.widget && parentOf(entry.widget) == parent) result.push_back(handle);
    return result;
}

}  // namespace termix::qt
