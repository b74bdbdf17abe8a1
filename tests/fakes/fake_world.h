// One fixture for a unit test of the system: a call log, every test double, the recording
// decorators over them installed as the services, a fresh module state, and a host window
// with its "MDIClient" child. Destroying it installs empty services again.
//
//   FakeWorld w;
//   auto tool = CTermix::create();
//   tool->Init(w.mgr(), id, w.parentHwnd(), &ok);
//   EXPECT_THAT(w.linesFor({"mgr"}), ElementsAre("mgr GetSettings()", ...));
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fakes/fake_control_factory.h"
#include "fakes/fake_cursors.h"
#include "fakes/fake_gdi.h"
#include "fakes/fake_manager.h"
#include "fakes/fake_print_library.h"
#include "fakes/fake_rich_text_library.h"
#include "fakes/fake_system.h"
#include "fakes/fake_toolkit.h"
#include "fakes/fake_window_system.h"
#include "recording/call_log.h"
#include "recording/recording_control_factory.h"
#include "recording/recording_cursors.h"
#include "recording/recording_print_library.h"
#include "recording/recording_rich_text_library.h"
#include "recording/recording_toolkit.h"
#include "recording/recording_window_system.h"

namespace termix::fakes {

class FakeWorld {
public:
    FakeWorld();
    ~FakeWorld();
    FakeWorld(const FakeWorld&) = delete;
    FakeWorld& operator=(const FakeWorld&) = delete;

    // ---- The log ----
    recording::CallLog& log() { return m_log; }
    std::vector<std::string> lines() const { return m_log.lines(); }
    std::vector<std::string> linesFor(const std::vector<std::string>& targets) const { return m_log.linesFor(targets); }
    void clearLog() { m_log.clear(); }
    // Runs f without recording anything (set-up that the test does not assert on).
    void quiet(const std::function<void()>& f);

    // ---- The doubles ----
    FakeToolkit& toolkit() { return m_toolkit; }
    FakeCursors& cursors() { return m_cursors; }
    FakeGdi& gdi() { return m_gdi; }
    FakeWindowSystem& windows() { return m_windows; }
    FakeSystem& system() { return m_system; }
    FakeControlFactory& factory() { return m_factory; }
    FakeRichTextLibrary& richText() { return m_richText; }
    FakePrintLibrary& print() { return m_print; }
    FakeManager& manager() { return *m_manager; }
    // The manager as the host hands it to Init.
    IUnknown* mgr() { return static_cast<IToolManager*>(m_manager.get()); }

    // ---- The window's controls while it is loaded (std::logic_error when not) ----
    FakeRivetText& rivet(const std::string& name) { return m_factory.rivet(name); }
    FakeRose& rose(const std::string& name) { return m_factory.rose(name); }
    FakeKestoRecoX& sr() { return m_factory.sr(); }
    FakeSrVisInterface& panel() { return m_factory.panel(); }
    FakeLabel& label(const std::string& name) { return m_factory.label(name); }
    FakePictureBox& pictureBox() { return m_factory.pictureBox(); }
    FakeMMControl& player() { return m_factory.player(); }
    FakeForm& form() { return m_factory.form(); }
    // Set-up of a control as soon as the window creates it (see FakeControlFactory::configure).
    template <typename T>
    void configure(const std::string& name, std::function<void(T&)> setUp) {
        m_factory.configure<T>(name, std::move(setUp));
    }

    // ---- The host's windows ----
    // The host's frame window (the ParentHwnd of Init) and its untitled "MDIClient" child.
    HWND parentHwnd() const { return m_parent; }
    HWND mdiClient() const { return m_mdiClient; }

private:
    recording::CallLog m_log;
    FakeToolkit m_toolkit;
    FakeCursors m_cursors{&m_toolkit};
    FakeGdi m_gdi;
    FakeWindowSystem m_windows;
    FakeSystem m_system;
    FakeControlFactory m_factory{&m_toolkit, &m_windows};
    FakeRichTextLibrary m_richText;
    FakePrintLibrary m_print;
    ComPtr<FakeManager> m_manager = FakeManager::create(m_log);

    recording::RecordingToolkit m_recToolkit{m_toolkit, "toolkit", m_log};
    recording::RecordingCursors m_recCursors{m_cursors, "frmTermix", m_log};
    recording::RecordingWindowSystem m_recWindows{m_windows, "os", m_log};
    recording::RecordingControlFactory m_recFactory{m_factory, m_log};
    recording::RecordingRichTextLibrary m_recRichText{m_richText, "CreateRTFText", m_log};
    recording::RecordingPrintLibrary m_recPrint{m_print, "PrintDocString", m_log};

    HWND m_parent = 0;
    HWND m_mdiClient = 0;
};

}  // namespace termix::fakes
