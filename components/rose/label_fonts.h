// The panel's label font numbers 1 to 14, mapped to faces installed on this system.
#pragma once

#include <QFont>
#include <QString>

namespace termix::qt {

// The installed family for a font number; numbers outside 1..14 read as 1 (arial's).
QString labelFontFamily(int number);
// A label font: the number's face, size in points, bold, italic.
QFont labelFont(int number, int pointSize, bool bold, bool italic);

}  // namespace termix::qt
