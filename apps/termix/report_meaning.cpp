// What each report of the tool means.
#include "report_meaning.h"

#include "host/report_codes.h"

namespace termix::host {

// Turns a report code with its text, and the setting it came from, into one readable line.
// reportLine puts the number in front of the sentence that describe picks. describe goes by the
// code and then by exact texts, and for a code without wording of its own it falls back on
// reportMeaning, which looks at nothing but the code and has a default answer. No state is kept
// between calls.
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

namespace {
// The cases are plain numbers while reportMeaning uses the ReportCode names, so a change to those
// values has to be carried over here by hand. The fixed texts are compared exactly, case included;
// a text that differs falls through to the general sentence of its code.
QString describe(int code, const QString& text, const QString& key) {
    switch (code) {
    case 0:
        // Tested first, as an empty text would otherwise end up as a section with the name "".
        if (text.isEmpty())
            return QStringLiteral("the settings could not be loaded: settings.txt is missing or unreadable, or a host call failed");
        if (text == QLatin1String("Empty Collection")) return QStringLiteral("settings.txt holds no settings");
        if (text == QLatin1String("IToolTalk_Init")) return QStringLiteral("unexpected error while the tool was initialised (Init)");
        return QStringLiteral("the settings section \"%1\" did not load, so the sections after it were not applied").arg(text);
    case 1: return QStringLiteral("unexpected error while the lesson was started (%1)").arg(text.isEmpty() ? QStringLiteral("Startup") : text);
    case 3: return QStringLiteral("the rule line failed and the tool stopped reading the rules: %1").arg(text);
    case 5:
        if (text == QLatin1String("Toolbar script file")) return QStringLiteral("the setting toolbar (the toolbar script file) is missing");
        if (text == QLatin1String("Nav script file")) return QStringLiteral("the setting nav (the navigation script file) is missing");
        // Both values go in with one arg call, so a "%2" inside the file name stays as it is.
        if (!key.isEmpty()) return QStringLiteral("the file '%1' named by the setting %2 does not exist").arg(text, key);
        return QStringLiteral("the file '%1' named in the settings does not exist").arg(text);
    case 11:
        if (text.isEmpty()) return QStringLiteral("the tool cannot work: its settings did not load (see the reports before)");
        if (text == QLatin1String("Missing Rules")) return QStringLiteral("the tool cannot work: rules.txt is missing or empty (Missing Rules)");
        if (text == QLatin1String("Error in Rules")) return QStringLiteral("the tool cannot work: a rule line failed (Error in Rules)");
        return QStringLiteral("the tool cannot work: %1").arg(text);
    case 12: return QStringLiteral("%1 (a resource rule names no button)").arg(text);
    case 13:
        return text.isEmpty() ? QStringLiteral("an item text could not be built")
                              : QStringLiteral("an item text could not be built: %1").arg(text);
    default: return text.isEmpty() ? reportMeaning(code) : QStringLiteral("%1 (%2)").arg(text, reportMeaning(code));
    }
}
}  // namespace

QString reportLine(int code, const QString& text, const QString& key) {
    // The description is inserted last, so a "%1" in it is not taken for a placeholder. Code 3
    // with the text "abc" gives "code 3: the rule line failed and the tool stopped reading the
    // rules: abc".
    return QStringLiteral("code %1: %2").arg(code).arg(describe(code, text, key));
}

}  // namespace termix::host
