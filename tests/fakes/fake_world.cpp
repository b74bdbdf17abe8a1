// The one fixture of the system's unit tests.
#include "fakes/fake_world.h"

#include "content/mod_termix.h"
#include "controls/services.h"

namespace termix::fakes {

FakeWorld::FakeWorld() {
    m_toolkit.attachGdi(&m_gdi);
    m_parent = m_windows.addWindow(0, u"TermixHost", u"Termix");
    m_mdiClient = m_windows.addWindow(m_parent, u"MDIClient", u"", WS_CHILD);
    Services s;
    // These point at members of this fixture; gdi and system go in directly, the others through
    // recorders.
    s.toolkit = &m_recToolkit;
    s.cursors = &m_recCursors;
    s.gdi = &m_gdi;
    s.windows = &m_recWindows;
    s.system = &m_system;
    s.controls = &m_recFactory;
    s.richText = &m_recRichText;
    s.print = &m_recPrint;
    installServices(s);
    resetModTermix();
}

FakeWorld::~FakeWorld() {
    // Runs before the members are destroyed, so no service is left pointing at a dead double.
    installServices(Services{});
    resetModTermix();
}

void FakeWorld::quiet(const std::function<void()>& f) {
    struct Restore {
        recording::CallLog& log;
        bool was;
        // Restores the earlier value even if f throws, so a nested quiet leaves the log off for
        // the outer one.
        ~Restore() { log.enabled = was; }
    } restore{m_log, m_log.enabled};
    m_log.enabled = false;
    f();
}

}  // namespace termix::fakes
