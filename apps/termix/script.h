// The play script: one command a line, parsed and checked before anything runs.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace termix::host {

struct ScriptCommand {
    enum class Kind {
        Init, Startup, Show, Hide, Shutdown, Move,
        NavEnabledSet, ToolbarEnabledSet, NavEnabledGet, ToolbarEnabledGet,
        Click, Enter, Leave, Press, Focus, Unfocus,
        Practice, Mic, Recognition, Playback, Say, Wait, Key,
    };
    Kind kind = Kind::Init;
    int line = 0;           // 1-based line number in the script
    QString name;           // button name, panel (press/focus/unfocus), file (say) or key (key)
    QString button;         // press/focus/unfocus: the button name
    bool on = false;        // switches and enable writes
    int link = 0;           // click/enter/leave
    int buttonCode = 1;     // click
    std::vector<float> numbers;  // move: 1 to 4 values in twips
};

struct ScriptError {
    int line = 0;
    QString reason;
};

struct Script {
    std::vector<ScriptCommand> commands;
    std::optional<ScriptError> error;  // the first malformed line; commands holds those before it
};

// Splits a line into words: blanks separate, a word in double quotes may hold blanks.
// nullopt when a quote is not closed.
std::optional<QStringList> splitScriptWords(const QString& line);
// The key names of the "key" command and their Qt keys.
const QMap<QString, int>& scriptKeys();
// Parses a whole script text.
Script parseScript(const QString& text);

}  // namespace termix::host
