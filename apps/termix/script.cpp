// The play script parser.
#include "script.h"

#include <QHash>
#include <QMap>

#include "text_file.h"

namespace termix::host {

// Turns play script text into typed commands and stops at the first line that does not parse.
// parseScript walks the lines, splitScriptWords cuts one into words, commandNames maps the first
// word to a kind, and parseArgs fills the command from the remaining words through the checks in
// Parser. A check that fails leaves its reason in Parser::error, which parseScript joins with the
// line number. In splitting, quotes group characters but do not end a word: say "a b"c gives the
// words say and a bc.
std::optional<QStringList> splitScriptWords(const QString& line) {
    QStringList words;
    QString word;
    // Kept apart from word being empty, so that a pair of quotes with nothing between them still
    // counts as an empty word.
    bool inWord = false;
    bool quoted = false;
    for (QChar c : line) {
        if (quoted) {
            // There is no escape character: the next double quote closes the quoted part whatever
            // stands before it.
            if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                word += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            inWord = true;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            // A run of blanks adds no empty words, since inWord is already false after the first
            // one.
            if (inWord) words.append(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) return std::nullopt;
    // The last word has no blank after it, so it is added here.
    if (inWord) words.append(word);
    return words;
}

namespace {

using Kind = ScriptCommand::Kind;

// Working state for one script line. The checks return false after setting error, so parseArgs can
// pass their result straight on.
struct Parser {
    ScriptCommand cmd;
    QStringList args;
    QString error;

    // Both bounds are inclusive, and the command word itself is not counted. It has to pass before
    // an argument is read by index.
    bool count(qsizetype min, qsizetype max) {
        if (args.size() < min || args.size() > max) {
            error = min == max ? QStringLiteral("expects %1 argument(s), got %2").arg(min).arg(args.size())
                               : QStringLiteral("expects %1 to %2 arguments, got %3").arg(min).arg(max).arg(args.size());
            return false;
        }
        return true;
    }
    bool onOff(const QString& word, bool* out) {
        if (word == QLatin1String("on")) { *out = true; return true; }
        if (word == QLatin1String("off")) { *out = false; return true; }
        error = QStringLiteral("expects on or off, got \"%1\"").arg(word);
        return false;
    }
    // On failure *out becomes 0 and error is set, so the result must be tested before the value is
    // used.
    bool integer(const QString& word, int* out) {
        bool ok = false;
        *out = word.toInt(&ok);
        if (!ok) error = QStringLiteral("\"%1\" is not a whole number").arg(word);
        return ok;
    }
    bool number(const QString& word, float* out) {
        bool ok = false;
        *out = word.toFloat(&ok);
        if (!ok) error = QStringLiteral("\"%1\" is not a number").arg(word);
        return ok;
    }
};

// Built on the first call and kept until the program ends, so the reference stays valid. Names
// match exactly; a trailing "?" marks the reading form of the two enabled commands.
const QHash<QString, Kind>& commandNames() {
    static const QHash<QString, Kind> names = {
        {"init", Kind::Init}, {"startup", Kind::Startup}, {"show", Kind::Show}, {"hide", Kind::Hide},
        {"shutdown", Kind::Shutdown}, {"move", Kind::Move}, {"nav-enabled", Kind::NavEnabledSet},
        {"toolbar-enabled", Kind::ToolbarEnabledSet}, {"nav-enabled?", Kind::NavEnabledGet},
        {"toolbar-enabled?", Kind::ToolbarEnabledGet}, {"click", Kind::Click}, {"enter", Kind::Enter},
        {"leave", Kind::Leave}, {"press", Kind::Press}, {"focus", Kind::Focus}, {"unfocus", Kind::Unfocus},
        {"practice", Kind::Practice}, {"mic", Kind::Mic}, {"recognition", Kind::Recognition},
        {"playback", Kind::Playback}, {"say", Kind::Say}, {"wait", Kind::Wait}, {"key", Kind::Key},
    };
    return names;
}

}  // namespace

// "Enter" stands for Qt::Key_Return, not Qt::Key_Enter. The map is sorted by name, which also sets
// the order in the unknown key message: Down, Enter, Left and so on.
const QMap<QString, int>& scriptKeys() {
    static const QMap<QString, int> keys = {
        {"Left", Qt::Key_Left}, {"Right", Qt::Key_Right}, {"Up", Qt::Key_Up},         {"Down", Qt::Key_Down},
        {"Enter", Qt::Key_Return}, {"Tab", Qt::Key_Tab}, {"Menu", Qt::Key_Menu}, {"PageDown", Qt::Key_PageDown},
        {"PageUp", Qt::Key_PageUp},
    };
    return keys;
}

namespace {

// The switch has no default, so a compiler can warn about a new Kind that lacks a case.
bool parseArgs(Parser& p) {
    const QStringList& a = p.args;
    switch (p.cmd.kind) {
    case Kind::Init: case Kind::Startup: case Kind::Show: case Kind::Hide: case Kind::Shutdown:
    case Kind::Playback: case Kind::Wait:
        return p.count(0, 0);
    case Kind::Move:
        if (!p.count(1, 4)) return false;
        for (const QString& w : a) {
            float v = 0;
            if (!p.number(w, &v)) return false;
            p.cmd.numbers.push_back(v);
        }
        return true;
    case Kind::NavEnabledSet: case Kind::ToolbarEnabledSet:
        if (!p.count(2, 2)) return false;
        p.cmd.name = a[0];
        return p.onOff(a[1], &p.cmd.on);
    case Kind::NavEnabledGet: case Kind::ToolbarEnabledGet:
        if (!p.count(1, 1)) return false;
        p.cmd.name = a[0];
        return true;
    case Kind::Click:
        // The count is checked first, and the short circuit keeps a[0] from being read on an empty
        // list.
        if (!p.count(1, 2) || !p.integer(a[0], &p.cmd.link)) return false;
        // With one argument buttonCode keeps its default: "click 12" means link 12 with code 1,
        // "click 12 2" the same link with code 2.
        return a.size() < 2 || p.integer(a[1], &p.cmd.buttonCode);
    case Kind::Enter: case Kind::Leave:
        return p.count(1, 1) && p.integer(a[0], &p.cmd.link);
    case Kind::Press: case Kind::Focus: case Kind::Unfocus:
        if (!p.count(2, 2)) return false;
        // The panel name is checked here, but the button name is taken as written.
        if (a[0] != QLatin1String("nav") && a[0] != QLatin1String("toolbar") && a[0] != QLatin1String("background")) {
            p.error = QStringLiteral("unknown panel \"%1\" (nav, toolbar or background)").arg(a[0]);
            return false;
        }
        p.cmd.name = a[0];
        p.cmd.button = a[1];
        return true;
    case Kind::Practice: case Kind::Mic: case Kind::Recognition:
        return p.count(1, 1) && p.onOff(a[0], &p.cmd.on);
    case Kind::Say:
        if (!p.count(1, 1)) return false;
        p.cmd.name = a[0];
        return true;
    case Kind::Key:
        if (!p.count(1, 1)) return false;
        if (!scriptKeys().contains(a[0])) {
            p.error = QStringLiteral("unknown key \"%1\" (%2)").arg(a[0], QStringList(scriptKeys().keys()).join(QStringLiteral(", ")));
            return false;
        }
        p.cmd.name = a[0];
        return true;
    }
    return false;
}

}  // namespace

Script parseScript(const QString& text) {
    Script script;
    const TextLines lines = splitTextLines(text.toUtf8());
    for (int i = 0; i < lines.lines.size(); ++i) {
        const QString trimmed = lines.lines[i].trimmed();
        // Only a # at the start makes a comment; after a command it is an ordinary character and
        // counts towards the arguments.
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#'))) continue;
        const int number = i + 1;
        const auto words = splitScriptWords(trimmed);
        if (!words) {
            script.error = ScriptError{number, QStringLiteral("a double quote is not closed")};
            return script;
        }
        // first() has a word to return, because a trimmed line that is not empty starts with a
        // character that opens a word.
        const auto kind = commandNames().find(words->first());
        if (kind == commandNames().end()) {
            script.error = ScriptError{number, QStringLiteral("unknown command \"%1\"").arg(words->first())};
            return script;
        }
        // A new Parser for each line, so that no value of an earlier command is carried into the
        // next.
        Parser p;
        p.cmd.kind = *kind;
        p.cmd.line = number;
        p.args = words->mid(1);
        if (!parseArgs(p)) {
            script.error = ScriptError{number, QStringLiteral("%1: %2").arg(words->first(), p.error)};
            return script;
        }
        script.commands.push_back(p.cmd);
    }
    return script;
}

}  // namespace termix::host
