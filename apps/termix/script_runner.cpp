// Runs a play script on the real tool.
#include "script_runner.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <cstdio>

namespace termix::host {

void ScriptRunner::run(const Script& script) {
    for (const ScriptCommand& command : script.commands) {
        runOne(command);
        QCoreApplication::processEvents();
    }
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
    quiet.start();
    while (total.elapsed() < m_c.waitLimitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
        int streams = 0;
        bool micPending = false;
        m_c.library->audioState(&streams, &micPending);
        const bool busy = micPending || streams > 0;
        if (busy) quiet.restart();
        else if (quiet.elapsed() >= kQuietMs) return true;
    }
    return false;
}

void ScriptRunner::runOne(const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    ToolSession& s = *m_c.session;
    LearnerInput& l = *m_c.learner;
    bool reached = true;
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
    case Kind::Say: m_c.library->sayNext(m_c.scriptDir.absoluteFilePath(c.name)); break;
    case Kind::Wait:
        if (!waitUntilIdle() && m_c.trace) m_c.trace->write(waitTimeout());
        break;
    }
    if (!reached) warn(c, QStringLiteral("the control for this action is not there (tool not started?)"));
}

}  // namespace termix::host
