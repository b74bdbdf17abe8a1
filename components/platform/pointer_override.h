// The application-wide pointer: one override cursor on Qt's stack, fed by two layers. The screen
// pointer (set by the toolkit) wins over the shown cursor (set through SetCursor).
#pragma once

#include <QCursor>
#include <optional>

namespace termix::qt {

class PointerOverride {
public:
    static PointerOverride& instance();
    void setScreen(std::optional<QCursor> cursor);
    void setShown(std::optional<QCursor> cursor);
    std::optional<QCursor> effective() const;

private:
    void apply();
    std::optional<QCursor> m_screen;
    std::optional<QCursor> m_shown;
    bool m_pushed = false;
};

}  // namespace termix::qt
