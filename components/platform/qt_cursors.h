// ICursors on QCursor: the system arrow and wait shapes, cursor files, the shown cursor.
#pragma once

#include <QCursor>
#include <map>

#include "platform/toolkit.h"

namespace termix::qt {

class QtCursors final : public ICursors {
public:
    HCURSOR LoadCursorA(int32_t instance, int32_t id) override;
    HCURSOR LoadCursorFromFileA(const std::u16string& path) override;
    HCURSOR GetCursor() override;
    HCURSOR SetCursor(HCURSOR cursor) override;

    // The cursor behind a handle; none for an unknown handle.
    const QCursor* cursorOf(HCURSOR handle) const;

private:
    HCURSOR add(QCursor cursor);
    std::map<HCURSOR, QCursor> m_cursors;
    std::map<int32_t, HCURSOR> m_system;
    HCURSOR m_current = 0;
    HCURSOR m_next = 0x30000;
};

}  // namespace termix::qt
