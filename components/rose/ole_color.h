// Colours as the system passes them (0x00BBGGRR, red in the low byte) to Qt colours.
#pragma once

#include <QColor>

#include "platform/handles.h"

namespace termix::qt {

inline QColor colorOf(OLE_COLOR c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

}  // namespace termix::qt
