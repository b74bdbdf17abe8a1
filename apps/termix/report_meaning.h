// What each code of the tool's reports means, in words for the reports panel.
#pragma once

#include <QString>

namespace termix::host {

// The meaning of a report code; "unknown report code" for one the tool does not send.
QString reportMeaning(int code);
// One report as a line: "code N: TEXT (meaning)".
QString reportLine(int code, const QString& text);

}  // namespace termix::host
