// Checks of the toolbar and navigation scripts, read with the panel's own script reader.
#include <QRegularExpression>

#include "lint/checks.h"
#include "rose/panel_script.h"

namespace termix::host {

namespace {

// Checks the two panel scripts, each described by one PanelKeys: the setting that names the
// script, and two parallel arrays in which buttons[i] is the button for the tool ID set under
// toolIdKeys[i]. checkScript finds and parses the script, then reports its bad lines, unusable
// button pictures and tool IDs without a button. A null entry ends the arrays early.
struct PanelKeys {
    const char* scriptKey;
    const char* toolIdKeys[3];
    const char* buttons[3];
};

void checkScript(const LintLesson& lesson, Findings& findings, const PanelKeys& panel) {
    const QString key = QLatin1String(panel.scriptKey);
    const QString name = lesson.value(key);
    if (name.isEmpty()) return;  // the settings checks report the missing key
    const Where where = lesson.whereIs(key);
    Findings quiet;  // a missing file is the settings checks' finding
    const auto path = lesson.checkFile(quiet, where, key, QStringLiteral("interface"), name, FileUse::PanelScript);
    if (!path) return;
    const auto bytes = lesson.readFile(*path);
    if (!bytes) return;
    const QString shown = QStringLiteral("interface/") + name;
    const qt::ScriptResult script = qt::parsePanelScript(QString::fromUtf8(*bytes), shown);
    static const QRegularExpression place(QStringLiteral("^(.*):(\\d+): (.*)$"));
    for (const QString& e : script.errors) {
        const auto m = place.match(e);
        if (m.hasMatch()) findings.error({shown, m.captured(2).toInt()}, m.captured(3) + QStringLiteral("; the line's button is not shown"));
        else findings.error({shown, 0}, e);
    }
    // A picture is reported at its button's line in the script, not at the setting that names the
    // script.
    for (const qt::ButtonSpec& b : script.buttons)
        if (!b.picture.isEmpty())
            lesson.checkFile(findings, {shown, b.line}, QStringLiteral("button \"%1\"").arg(b.name), QStringLiteral("interface"), b.picture, FileUse::Picture);
    for (int i = 0; i < 3 && panel.toolIdKeys[i]; ++i) {
        const QString idKey = QLatin1String(panel.toolIdKeys[i]);
        // A tool without an ID needs no button.
        if (lesson.value(idKey).isEmpty()) continue;
        const QString button = QLatin1String(panel.buttons[i]);
        bool found = false;
        // The name must match exactly, letter case included.
        for (const qt::ButtonSpec& b : script.buttons) found = found || b.name == button;
        if (!found)
            findings.warning(lesson.whereIs(idKey), QStringLiteral("%1 is set, but %2 has no button \"%3\" to open it").arg(idKey, shown, button));
    }
}

}  // namespace

void checkPanels(const LintLesson& lesson, Findings& findings) {
    static const PanelKeys toolbar{"toolbar", {"help", "culturetip", "learningstrategy"}, {"Help", "Culture Tips", "Learning Strategies"}};
    // With no tool IDs to look for, the navigation script is checked for its lines and pictures
    // alone.
    static const PanelKeys nav{"nav", {nullptr, nullptr, nullptr}, {nullptr, nullptr, nullptr}};
    checkScript(lesson, findings, toolbar);
    checkScript(lesson, findings, nav);
}

}  // namespace termix::host
