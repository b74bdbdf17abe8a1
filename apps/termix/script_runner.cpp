// Runs a play script on the real tool.
#include "script_runner.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <cstdio>

namespace termix::host {

// Plays parsed commands in order on the session, learner and library held in the ScriptContext.
// run gives each command to runOne and then lets Qt handle pending events once, so that queued
// work gets a turn before the next command. A link that the item list is known to lack ends the
// run, while a control that cannot be reached gives a warning and the run goes on. Waiting for
// sound and speech happens just where the script asks for it, through waitUntilIdle.
bool ScriptRunner::run(const Script& script) {
    for (const ScriptCommand& command : script.commands) {
        if (!runOne(command)) return false;
        QCoreApplication::processEvents();
    }
    return true;
}

namespace {
// "1 to 5, 7 to 87": the numbers in order, runs joined.
QString numberRuns(QList<int> numbers) {
    // The loop compares neighbours, so the numbers must be in order; the list is a copy, and the
    // caller's stays as it was.
    std::sort(numbers.begin(), numbers.end());
    QStringList runs;
    for (qsizetype i = 0; i < numbers.size();) {
        // j moves to the last number of the run. Using <= lets duplicates join it: 1, 2, 2, 3, 5
        // becomes "1 to 3, 5".
        qsizetype j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] <= numbers[j] + 1) ++j;
        runs.append(numbers[i] == numbers[j] ? QString::number(numbers[i])
                                             : QStringLiteral("%1 to %2").arg(numbers[i]).arg(numbers[j]));
        i = j + 1;
    }
    return runs.join(QStringLiteral(", "));
}
}  // namespace

bool ScriptRunner::linkExists(const ScriptCommand& c) const {
    const std::optional<QList<int>> links = m_c.learner->linkIdentifiers();
    if (!links || links->contains(c.link)) return true;  // a list that cannot say is asked anyway
    const QString have = links->isEmpty() ? QStringLiteral("the item list has no links")
                                          : QStringLiteral("the item list has links %1").arg(numberRuns(*links));
    std::fprintf(stderr, "termix: script line %d: there is no link %d; %s\n", c.line, c.link, qPrintable(have));
    return false;
}

void ScriptRunner::warn(const ScriptCommand& command, const QString& text) const {
    std::fprintf(stderr, "termix: script line %d: %s\n", command.line, qPrintable(text));
}

bool ScriptRunner::waitUntilIdle() {
    // A quiet moment with nothing playing and nothing left to hear counts as idle: events queued by
    // the controls (recognition results, play-list steps) arrive well within it.
    constexpr int kQuietMs = 300;
    QElapsedTimer total, quiet;
    total.start();
    // Started at once, so even a silent tool is watched for the whole quiet time before it counts
    // as idle.
    quiet.start();
    while (total.elapsed() < m_c.waitLimitMs) {
        // Events must be handled here, as this loop holds the thread; the short sleep after it
        // keeps the loop from spinning.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
        int streams = 0;
        bool micPending = false;
        // When the library cannot tell, both values keep their start values and the moment counts
        // as quiet.
        m_c.library->audioState(&streams, &micPending);
        const bool busy = micPending || streams > 0;
        if (busy) quiet.restart();
        else if (quiet.elapsed() >= kQuietMs) return true;
    }
    return false;
}

bool ScriptRunner::runOne(const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    ToolSession& s = *m_c.session;
    LearnerInput& l = *m_c.learner;
    // Stays true for the calls that give no answer about a control, so the warning below concerns
    // learner actions alone.
    bool reached = true;
    const bool onLink = c.kind == Kind::Click || c.kind == Kind::Enter || c.kind == Kind::Leave;
    // Checked before the action, so that a wrong link number stops the script and does not pass as
    // a missing control.
    if (onLink && !linkExists(c)) return false;
    switch (c.kind) {
    case Kind::Init: s.init(m_c.manager, QStringLiteral("termix"), m_c.parentWindow); break;
    case Kind::Startup: s.startup(); break;
    case Kind::Show: s.show(); break;
    case Kind::Hide: s.hide(); break;
    case Kind::Shutdown: s.shutdown(); break;
    case Kind::Move: s.move(c.numbers); break;
    case Kind::NavEnabledSet: s.setNavEnabled(c.name, c.on); break;
    case Kind::ToolbarEnabledSet: s.setToolbarEnabled(c.name, c.on); break;
    case Kind::NavEnabledGet: s.navEnabled(c.name); break;
    case Kind::ToolbarEnabledGet: s.toolbarEnabled(c.name); break;
    case Kind::Click: reached = l.clickLink(c.link, c.buttonCode); break;
    case Kind::Enter: reached = l.enterLink(c.link); break;
    case Kind::Leave: reached = l.leaveLink(c.link); break;
    case Kind::Press: reached = l.press(c.name, c.button); break;
    case Kind::Focus: reached = l.focus(c.name, c.button); break;
    case Kind::Unfocus: reached = l.unfocus(c.name, c.button); break;
    case Kind::Practice:
    case Kind::Mic:
        reached = l.speechSwitch(c.kind == Kind::Practice ? QStringLiteral("practice") : QStringLiteral("mic"), c.on);
        break;
    case Kind::Recognition: reached = l.speechSwitch(QStringLiteral("recognition"), c.on); break;
    case Kind::Playback: reached = l.playback(); break;
    // parseScript has already rejected names that are not in scriptKeys, so the lookup finds its
    // key.
    case Kind::Key: l.key(scriptKeys().value(c.name)); break;
    // A relative name is taken from scriptDir; an absolute one is used unchanged.
    case Kind::Say: m_c.library->sayNext(m_c.scriptDir.absoluteFilePath(c.name)); break;
    case Kind::Wait:
        // Running into the limit is written to the trace, if there is one, and does not stop the
        // script.
        if (!waitUntilIdle() && m_c.trace) m_c.trace->write(waitTimeout());
        break;
    }
    if (!reached) warn(c, QStringLiteral("the control for this action is not there (tool not started?)"));
    return true;
}

}  // namespace termix::host
