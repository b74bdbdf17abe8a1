// Runs a play script on the real tool: host calls, learner actions, scripted speech and waits.
#pragma once

#include <QDir>
#include <functional>

#include "learner_input.h"
#include "script.h"
#include "tool_library.h"
#include "tool_session.h"

namespace termix::host {

struct ScriptContext {
    ToolSession* session = nullptr;
    IUnknown* manager = nullptr;
    int32_t parentWindow = 0;
    ToolLibrary* library = nullptr;
    LearnerInput* learner = nullptr;
    TraceWriter* trace = nullptr;
    QDir scriptDir;          // "say" files are relative to it
    int waitLimitMs = 30000;
};

class ScriptRunner {
public:
    explicit ScriptRunner(ScriptContext context) : m_c(std::move(context)) {}
    // Runs every command in order; problems that do not stop the run go to standard error. False
    // when a command could not mean anything (a link the item list does not have): the run stops there.
    bool run(const Script& script);
    // Lets everything run until no sound plays, scripted speech is heard, and nothing happens for a
    // moment; false when the limit passed first.
    bool waitUntilIdle();

private:
    // False when the run must stop.
    bool runOne(const ScriptCommand& command);
    // False, with the reason on standard error, when the item list has no such link.
    bool linkExists(const ScriptCommand& command) const;
    void warn(const ScriptCommand& command, const QString& text) const;

    ScriptContext m_c;
};

}  // namespace termix::host
