// String conversion between the host contract's UTF-16 strings and Qt.
#pragma once

#include <QString>
#include <string>

namespace termix::host {

inline QString toQ(const std::u16string& s) {
    return QString(reinterpret_cast<const QChar*>(s.data()), static_cast<qsizetype>(s.size()));
}
inline std::u16string toU16(const QString& s) {
    return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<std::size_t>(s.size()));
}

}  // namespace termix::host
