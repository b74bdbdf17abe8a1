// What each report of the tool means, in words for the reports panel and the lesson checker.
#pragma once

#include <QString>

namespace termix::host {

// The meaning of a report code; "unknown report code" for one the tool does not send.
QString reportMeaning(int code);
// One report as a line, "code N: " and what went wrong with the file, key or step it concerns;
// a report with an empty text is told by its code. key: the setting whose value the text is, if known.
QString reportLine(int code, const QString& text, const QString& key = {});

}  // namespace termix::host
