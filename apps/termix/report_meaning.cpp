// What each code of the tool's reports means.
#include "report_meaning.h"

#include "host/report_codes.h"

namespace termix::host {

QString reportMeaning(int code) {
    switch (code) {
    case ReportCode::LoadStepFailed: return QStringLiteral("a settings step did not load");
    case ReportCode::StartupFailed: return QStringLiteral("unexpected error while starting");
    case ReportCode::RuleLineFailed: return QStringLiteral("a rule line failed");
    case ReportCode::FileMissing: return QStringLiteral("a configured file is missing");
    case ReportCode::CannotWork: return QStringLiteral("the tool cannot work");
    case ReportCode::ResourceWithoutButton: return QStringLiteral("a resource rule names no button");
    case ReportCode::ItemTextFailed: return QStringLiteral("an item text could not be built");
    default: return QStringLiteral("unknown report code");
    }
}

QString reportLine(int code, const QString& text) {
    return QStringLiteral("code %1: %2 (%3)").arg(code).arg(text, reportMeaning(code));
}

}  // namespace termix::host
