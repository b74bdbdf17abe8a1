// The application-wide pointer through QGuiApplication's override cursor.
#include "platform/pointer_override.h"

#include <QGuiApplication>

namespace termix::qt {

PointerOverride& PointerOverride::instance() {
    static PointerOverride o;
    return o;
}

void PointerOverride::setScreen(std::optional<QCursor> cursor) {
    m_screen = std::move(cursor);
    apply();
}

void PointerOverride::setShown(std::optional<QCursor> cursor) {
    m_shown = std::move(cursor);
    apply();
}

std::optional<QCursor> PointerOverride::effective() const { return m_screen ? m_screen : m_shown; }

void PointerOverride::apply() {
    if (!qGuiApp) return;
    const std::optional<QCursor> wanted = effective();
    // Only our own entry is ever on the stack, so that others' overrides are not popped.
    if (wanted && m_pushed) {
        QGuiApplication::changeOverrideCursor(*wanted);
    } else if (wanted) {
        QGuiApplication::setOverrideCursor(*wanted);
        m_pushed = true;
    } else if (m_pushed) {
        QGuiApplication::restoreOverrideCursor();
        m_pushed = false;
    }
}

}  // namespace termix::qt
