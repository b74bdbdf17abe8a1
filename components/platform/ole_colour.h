// Colours 0x00BBGGRR (red in the low byte) as Qt colours.
#pragma once

#include <QColor>

#include "platform/handles.h"

namespace termix::qt {

inline QColor toQColor(OLE_COLOR c) {
    const auto u = static_cast<uint32_t>(c);
    return QColor(int(u & 0xFF), int((u >> 8) & 0xFF), int((u >> 16) & 0xFF));
}

inline OLE_COLOR toOleColor(const QColor& c) {
    return static_cast<OLE_COLOR>(uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16));
}

}  // namespace termix::qt
