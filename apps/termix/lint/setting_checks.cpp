// Checks of settings.txt: every key known, every value in its key's syntax, every named file usable.
#include <QColor>
#include <QMap>
#include <QRegularExpression>

#include "base/failure.h"
#include "lint/checks.h"
#include "lint/near_miss.h"
#include "lint/setting_keys.h"
#include "platform/qt_string.h"
#include "settings/conversions.h"

namespace termix::host {

namespace {

const QString kSettings = QStringLiteral("settings.txt");

// Why the core's conversion rejects a text, or nothing when it accepts it.
template <typename Convert>
std::optional<QString> rejected(const QString& value, Convert convert) {
    // The conversion runs for its failure alone and its result is dropped. An empty return means
    // that the value was accepted, so a true "if (rejected(...))" below is the bad case.
    try {
        convert(qt::fromQString(value));
        return std::nullopt;
    } catch (const Failure& f) {
        return f.number() == err::kOverflow ? QStringLiteral("is out of range") : QStringLiteral("is not a number");
    }
}

// #RRGGBB and colour names, rewritten in the syntax a key wants.
std::optional<QColor> meantColour(const QString& value) {
    const QColor c = QColor::fromString(value.trimmed());
    return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
}

QString asRgb(const QColor& c) { return QStringLiteral("rgb(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue()); }
QString asWindowColour(const QColor& c) {
    // Red goes into the low byte and blue into the high one, the reverse of #RRGGBB: red 255,
    // green 128, blue 0 becomes &H0080FF. The padding keeps all six digits.
    return QStringLiteral("&H") + QStringLiteral("%1").arg(c.red() | (c.green() << 8) | (c.blue() << 16), 6, 16, QLatin1Char('0')).toUpper();
}

// rgb(red,green,blue) as the tool reads it; the reason it is not one.
std::optional<QString> colourProblem(const QString& value) {
    const QString t = value.trimmed();
    QString hint;
    // The hint is prepared first but used only when the value does not have the rgb form:
    // "#FF8000" gets "write rgb(255,128,0)".
    if (const auto c = meantColour(t)) hint = QStringLiteral("; write %1").arg(asRgb(*c));
    else if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive))
        hint = QStringLiteral("; only BACKCOLOR takes &H numbers, this key takes rgb(red,green,blue)");
    // Five characters make the shortest form, "rgb()", so the length t.size() - 5 below cannot be
    // negative.
    if (t.size() < 5 || !t.startsWith(QLatin1String("rgb("), Qt::CaseInsensitive) || !t.endsWith(QLatin1Char(')')))
        return QStringLiteral("is not rgb(red,green,blue); the tool shows black%1").arg(hint);
    // Takes off "rgb(" and ")": of the 14 characters of "rgb(255,128,0)" the 9 from position 4
    // remain. "rgb()" leaves an empty text, which split returns as one part, so the message says
    // it has 1.
    const QStringList parts = t.mid(4, t.size() - 5).split(QLatin1Char(','));
    if (parts.size() != 3)
        return QStringLiteral("needs three numbers, red, green and blue (it has %1); the colour comes out wrong").arg(parts.size());
    for (const QString& part : parts) {
        if (const auto why = rejected(part, settings::toWhole))
            return QStringLiteral("has '%1', which %2; the colour comes out wrong").arg(part.trimmed(), *why);
        // The second conversion is for the number itself. It must follow the test above, or a
        // Failure would leave this function instead of becoming a message.
        const int v = settings::toWhole(qt::fromQString(part));
        if (v < 0 || v > 255) return QStringLiteral("has %1, outside 0 to 255; the tool reads it as %2").arg(v).arg(v < 0 ? "an unspecified value" : "255");
    }
    return std::nullopt;
}

std::optional<QString> windowColourProblem(const QString& value) {
    const QString t = value.trimmed();
    // A number that toLong accepts ends the check; the hints below are for values it refuses.
    if (!rejected(t, settings::toLong)) return std::nullopt;
    QString hint;
    if (t.startsWith(QLatin1String("rgb("), Qt::CaseInsensitive))
        hint = QStringLiteral("; BACKCOLOR takes a number &H00BBGGRR, not rgb()");
    // For "red" the hint is &H0000FF, with the red byte last.
    if (const auto c = meantColour(t)) hint = QStringLiteral("; write %1 (blue, green, red)").arg(asWindowColour(*c));
    return QStringLiteral("is not a colour number; the window keeps its colour%1").arg(hint);
}

std::optional<QString> panelFontProblem(const QString& value) {
    // Index 1 comes back for arial and also for a name that is not a panel font, so the name
    // itself has to decide between the two.
    if (settings::PanelFontIndex(qt::fromQString(value)) != 1 || value.toLower() == QLatin1String("arial")) return std::nullopt;
    return QStringLiteral("is not a panel font; the label uses arial (fonts: arial, courier, courier new, fixedsys, "
                          "marlett, modern, ms sans serif, ms serif, small fonts, symbol, system, terminal, "
                          "times new roman, wingdings)");
}

// Expects a value that is not empty, from the line that counts for its key; checkSettings sorts
// out the others first. The kind chooses the check, while a label number in the key changes only
// the consequence the message gives.
void checkValue(const LintLesson& lesson, Findings& findings, const SettingLine& s, const SettingKey& key) {
    const Where where{kSettings, s.line};
    const QString& v = s.value;
    auto bad = [&](const QString& why) { findings.error(where, QStringLiteral("%1=%2 %3").arg(s.key, v, why)); };
    // A label's value that fails ends the series of labels there; any other value skips its setting.
    const bool label = labelNumber(s.key).has_value();
    // The conversion is an argument, so one message serves the whole, long and decimal kinds. The
    // given consequence is for keys that are not labels; a bad label value has its own.
    auto number = [&](auto convert, const char* consequence) {
        if (const auto why = rejected(v, convert))
            bad(QStringLiteral("%1 (%2 expected); %3")
                    .arg(*why, kindSyntax(key.kind),
                         label ? QStringLiteral("this label and every later one are not drawn") : QLatin1String(consequence)));
    };
    switch (key.kind) {
    case ValueKind::Text: break;
    case ValueKind::Whole: number(settings::toWhole, "the setting is skipped"); break;
    // The same conversion as for Whole; only the consequence differs.
    case ValueKind::PanelTipSize: number(settings::toWhole, "the panel ignores it"); break;
    case ValueKind::Long: number(settings::toLong, "the setting is skipped"); break;
    case ValueKind::Decimal: number(settings::toDecimal, "the setting is skipped"); break;
    case ValueKind::Switch:
        if (rejected(v, settings::toSwitch))
            bad(QStringLiteral("is not a switch (%1); %2")
                    .arg(kindSyntax(key.kind), label ? QStringLiteral("this label and every later one are not drawn")
                                                     : QStringLiteral("the setting is skipped")));
        break;
    case ValueKind::WindowSize:
        // Two conversions, because the window and the background panel differ in range: 40000
        // passes toDecimal and fails toWhole, so it gets only the warning. A text that is no
        // number fails the first and is an error.
        if (const auto why = rejected(v, settings::toDecimal))
            bad(QStringLiteral("%1 (pixels, without a unit); the window keeps its designed size").arg(*why));
        else if (rejected(v, settings::toWhole))
            findings.warning(where, QStringLiteral("%1=%2 is beyond 32767; the background panel keeps its size").arg(s.key, v));
        break;
    case ValueKind::Colour:
        if (const auto why = colourProblem(v)) bad(*why);
        break;
    case ValueKind::WindowColour:
        if (const auto why = windowColourProblem(v)) bad(*why);
        break;
    case ValueKind::Symbol:
        // size() counts UTF-16 units, so a character that needs two of them, such as most emoji,
        // is refused.
        if (v.size() != 1)
            bad(QStringLiteral("must be exactly one character (it has %1); every later link of the list would be off").arg(v.size()));
        break;
    case ValueKind::PanelFont:
        if (const auto why = panelFontProblem(v)) findings.warning(where, QStringLiteral("%1=%2 %3").arg(s.key, v, *why));
        break;
    case ValueKind::Caption:
        // The length test must come first, since the next one reads both end characters. Play
        // without quotes would show as "la" and gets a warning; in matching single or double
        // quotes it passes.
        if (v.size() < 2) bad(QStringLiteral("is too short: the first and last character are dropped; this label and every later one are not drawn"));
        else if (!(v.front() == v.back() && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\''))))
            findings.warning(where, QStringLiteral("%1: the first and last character are dropped, so the label shows '%2'; write \"%3\"")
                                        .arg(s.key, v.mid(1, v.size() - 2), v));
        break;
    case ValueKind::Picture:
        // The returned path is not needed here or in the file kinds below, as checkFile adds its
        // own findings. The subfolder is fixed by the kind, so the value is looked up only there.
        lesson.checkFile(findings, where, s.key, QStringLiteral("tool"), v, FileUse::Picture);
        break;
    case ValueKind::Cursor: lesson.checkFile(findings, where, s.key, QStringLiteral("tool"), v, FileUse::Cursor); break;
    case ValueKind::Sound: lesson.checkFile(findings, where, s.key, QStringLiteral("audio"), v, FileUse::Sound); break;
    case ValueKind::PanelScript:
        lesson.checkFile(findings, where, s.key, QStringLiteral("interface"), v, FileUse::PanelScript);
        break;
    case ValueKind::PhraseList:
        lesson.checkFile(findings, where, s.key, QStringLiteral("speech"), v, FileUse::PhraseList);
        break;
    case ValueKind::ToolId:
        // The ID reaches the host as written, blanks included.
        if (lesson.folder().hostPage(v).isEmpty())
            findings.warning(where, QStringLiteral("%1=%2: there is no page host/%2.html; the host shows \"No page\"").arg(s.key, v));
        break;
    }
}

// Labels are drawn from 0 up to the first missing caption; keys of later labels do nothing.
void checkLabels(const LintLesson& lesson, Findings& findings) {
    // An empty caption ends the count just as a missing one does. With captions for 0, 1 and 3 the
    // result is 2, so keys of label 2 and label 3 are both reported.
    int firstMissing = 0;
    while (!lesson.value(QStringLiteral("label(%1).caption").arg(firstMissing)).isEmpty()) ++firstMissing;
    QMap<int, SettingLine> ignored;
    for (const SettingLine& s : lesson.settingLines()) {
        const auto n = labelNumber(s.key);
        // Keeps the first line of each label number, so a label with five useless keys gets one
        // warning. The map then gives them in order of number.
        if (n && *n >= firstMissing && !ignored.contains(*n)) ignored.insert(*n, s);
    }
    for (auto it = ignored.begin(); it != ignored.end(); ++it)
        findings.warning({kSettings, it->line}, QStringLiteral("label(%1) is never drawn: labels are numbered from 0 without gaps and label(%2).caption is missing")
                                                    .arg(it.key()).arg(firstMissing));
}

// A background button takes its tool-tip and enabled keys only when it has a picture.
void checkButtons(const LintLesson& lesson, Findings& findings) {
    for (const char* b : {"btnPlayList1", "btnPlayList2", "btnPlayList3", "btnStopList", "btnTransOn", "btnTransOff", "btnPrint"}) {
        const QString name = QLatin1String(b);
        // True for a picture key that is not set as well as for one with an empty value.
        if (!lesson.value(name + QStringLiteral(".picture")).isEmpty()) continue;
        for (const char* k : {".tooltip", ".enabled", ".left", ".top"}) {
            const Where w = lesson.whereIs(name + QLatin1String(k));
            if (w.line > 0)
                findings.warning(w, QStringLiteral("%1%2 does nothing: %1.picture is not set, so the button is not shown").arg(name, QLatin1String(k)));
        }
    }
}

}  // namespace

// A file that is refused or holds no settings ends the check early. Otherwise repeated keys come
// first, then each line by itself, then required keys that no line sets, and last the labels and
// buttons, whose keys depend on one another.
void checkSettings(const LintLesson& lesson, Findings& findings) {
    if (!lesson.hasSettings()) {
        findings.error({kSettings, 0},
                       unreadableFile(QStringLiteral("settings.txt"), lesson.settingsRefused()) + QStringLiteral("; the tool cannot load"));
        return;
    }
    for (const LineProblem& p : lesson.settingProblems()) findings.warning({kSettings, p.line}, p.reason);
    if (lesson.settingLines().empty()) {
        findings.error({kSettings, 0}, QStringLiteral("settings.txt holds no settings; the tool cannot load"));
        return;
    }
    const QStringList known = knownKeyNames();
    // A misspelt label key is compared with the keys of its own label number.
    static const QRegularExpression number(QStringLiteral("\\((\\d+)\\)"));
    QMap<QString, int> firstLine;
    for (const SettingLine& s : lesson.settingLines()) {
        const QString lower = s.key.toLower();
        if (firstLine.contains(lower))
            findings.warning({kSettings, firstLine[lower]}, QStringLiteral("%1 is set again on line %2, which wins").arg(s.key).arg(s.line));
        firstLine[lower] = s.line;
    }
    for (const SettingLine& s : lesson.settingLines()) {
        const auto key = findSettingKey(s.key);
        if (!key) {
            const auto m = number.match(s.key);
            // The number in the key replaces the 0 of the known label names. "label(12).captoin"
            // is one swap away from "label(12).caption" but three edits from "label(0).caption",
            // more than nearMiss allows. The list is copied because replaceInStrings changes it in
            // place and later lines need the original.
            const QString near = nearMiss(s.key, m.hasMatch() ? QStringList(known).replaceInStrings(QStringLiteral("(0)"), m.captured(0)) : known);
            if (!near.isEmpty())
                findings.error({kSettings, s.line}, QStringLiteral("unknown key '%1' (did you mean '%2'?); the tool ignores it").arg(s.key, near));
            else
                findings.warning({kSettings, s.line}, QStringLiteral("unknown key '%1'; the tool ignores it").arg(s.key));
            continue;
        }
        if (lesson.whereIs(s.key).line != s.line) continue;  // a repeated key: only the last counts
        // An optional key may be left empty. Stopping here keeps empty values from checkValue,
        // which would report them as bad numbers or colours.
        if (s.value.isEmpty()) {
            if (key->required) findings.error({kSettings, s.line}, QStringLiteral("%1 is empty; it is required (%2)").arg(s.key, kindSyntax(key->kind)));
            continue;
        }
        checkValue(lesson, findings, s, *key);
    }
    for (const SettingKey& k : settingKeys())
        if (k.required && lesson.whereIs(k.name).line == 0)
            findings.error({kSettings, 0}, QStringLiteral("the required key %1 is missing (%2); the tool stops loading the settings").arg(k.name, kindSyntax(k.kind)));
    checkLabels(lesson, findings);
    checkButtons(lesson, findings);
}

}  // namespace termix::host
