// The one conversion between the system's UTF-16 strings and QString: both count UTF-16 code
// units, so the conversion copies them unchanged (positions agree on both sides).
#pragma once

#include <QString>
#include <string>

namespace termix::qt {

inline QString toQString(const std::u16string& s) {
    return QString(reinterpret_cast<const QChar*>(s.data()), static_cast<qsizetype>(s.size()));
}
inline std::u16string fromQString(const QString& s) {
    return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<std::size_t>(s.size()));
}

}  // namespace termix::qt
