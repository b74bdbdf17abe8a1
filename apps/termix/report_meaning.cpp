// What each code of the tool's reports means.
#include "report_meaning.h"

namespace termix::host {

QString reportMeaning(int code) {
    switch (code) {
    case 0: return QStringLiteral("a settings step did not load");
    case 1: return QStringLiteral("unexpected error while starting");
    case 3: return QStringLiteral("a rule line failed");
    case 5: return QStringLiteral("a configured file is missing");
    case 11: return QStringLiteral("the tool cannot work");
    case 12: return QStringLiteral("a resource rule names no button");
    case 13: return QStringLiteral("an item text could not be built");
    default: return QStringLiteral("unknown report code");
    }
}

QString reportLine(int code, const QString& text) {
    return QStringLiteral("code %1: %2 (%3)").arg(code).arg(text, reportMeaning(code));
}

}  // namespace termix::host
