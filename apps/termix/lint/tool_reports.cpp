// The tool's own reports as findings.
#include "lint/tool_reports.h"

#include "content/rule_line.h"
#include "platform/qt_string.h"
#include "report_meaning.h"

namespace termix::host {

namespace {
const QString kSettings = QStringLiteral("settings.txt");
const QString kRules = QStringLiteral("rules.txt");

Where ruleLineWhere(const LintLesson& lesson, const QString& text) {
    const int i = int(lesson.ruleLines().indexOf(text));
    return {kRules, i >= 0 ? i + 1 : 0};
}

// A resource rule with nothing after its keyword's space, for the code-12 message of that keyword.
Where resourceWhere(const LintLesson& lesson, const QString& text) {
    const QString keyword = text.section(QLatin1Char(' '), 0, 0).toLower();
    const QStringList& lines = lesson.ruleLines();
    for (int i = 0; i < lines.size(); ++i) {
        const RuleLine r = cutRuleLine(qt::fromQString(lines[i]));
        if (qt::toQString(r.keyword) == keyword && !r.hasValue) return {kRules, i + 1};
    }
    return {kRules, 0};
}

// Fills key for code 5 alone, where the text is a setting's value and the key has to be searched
// for. For other codes key stays empty.
Where placeOf(const LintLesson& lesson, int code, const QString& text, QString* key) {
    switch (code) {
    case 3: return ruleLineWhere(lesson, text);
    case 12: return resourceWhere(lesson, text);
    case 1:   // Startup reads the rules
    case 13: return {kRules, 0};
    case 11:
        return text == QLatin1String("Missing Rules") || text == QLatin1String("Error in Rules") ? Where{kRules, 0} : Where{kSettings, 0};
    case 5:
        *key = lesson.folder().keyWithValue(text);
        return key->isEmpty() ? Where{kSettings, 0} : lesson.whereIs(*key);
    default: return {kSettings, 0};
    }
}
}  // namespace

void addToolReports(const LintLesson& lesson, const std::vector<std::pair<int, QString>>& reports, Findings& findings) {
    std::vector<std::pair<Where, QString>> toAdd;
    for (const auto& [code, text] : reports) {
        QString key;
        const Where where = placeOf(lesson, code, text, &key);
        if (findings.hasErrorAt(where)) continue;
        toAdd.emplace_back(where, QStringLiteral("the tool reports ") + reportLine(code, text, key));
    }
    for (const auto& [where, message] : toAdd) findings.error(where, message);
}

}  // namespace termix::host
