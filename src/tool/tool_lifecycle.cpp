// CTermix lifecycle: Init (embedding and settings), Startup (rules), Show, Hide and Shutdown.
#include "base/failure.h"
#include "base/required.h"
#include "controls/services.h"
#include "host/report_codes.h"
#include "host/status_check.h"
#include "host/status_edge.h"
#include "host/tool_action.h"
#include "tool/c_termix.h"
#include "window/frm_termix.h"

namespace termix {

// Carries the tool through its states: Init stores the manager, embeds the window in the host and
// loads the settings; Startup fetches and parses the rules; Show starts the window and updates or
// closes the three helper tools; Shutdown unloads the window and tells the manager. Startup and
// Show call each other, and m_state decides which of them does the work. The HRESULT members wrap
// these bodies in atEdge, which turns escaping failures into statuses.
bool CTermix::IToolTalk_Init(IUnknown* Mgr, const std::u16string& ToolID, int32_t ParentHwnd) {
    const bool result = true;
    try {
        m_Manager = queryInterface<IToolManager>(Mgr);
        // This throw lands in the catch block below, where ReportError throws again for want of a
        // manager; Init then ends as a failed call, not with a false result.
        if (!m_Manager) throw Failure(err::kTypeMismatch);
        m_ToolID = ToolID;

        IWindowSystem& windows = required(services().windows);
        // An empty title matches only untitled windows.
        const HWND client = windows.FindWindowEx(ParentHwnd, 0, u"MDIClient", std::u16string());
        const HWND own = required(m_MyForm).hWnd();
        // Without a document area the window stays a top-level window of its own.
        if (client != 0) {
            windows.SetParent(own, client);
            windows.SetWindowLong(own, GWL_STYLE, windows.GetWindowLong(own, GWL_STYLE) | WS_CHILD);
            // Only two bits change and the rest are kept: an extended style of 0x40100 loses
            // WS_EX_APPWINDOW (0x40000), gains WS_EX_MDICHILD (0x40) and becomes 0x140.
            windows.SetWindowLong(own, GWL_EXSTYLE,
                                  (windows.GetWindowLong(own, GWL_EXSTYLE) & ~WS_EX_APPWINDOW) | WS_EX_MDICHILD);
        }

        // Settings that fail to load are reported, but Init still succeeds and the state moves on.
        if (!LoadSettings()) ReportError(ReportCode::CannotWork, u"");
        // Only Created advances, so a repeated Init does not take a Ready tool back to
        // Initialised.
        if (m_state == State::Created) m_state = State::Initialised;
        return result;
    } catch (...) {
        // A report that fails too leaves Init as a failed call.
        ReportError(ReportCode::LoadStepFailed, u"IToolTalk_Init");
        return false;
    }
}

void CTermix::IToolTalk_Startup() {
    try {
        if (rulesParsed()) {
            IToolTalk_Show();
            return;
        }
        ComPtr<IUnknown> answer;
        check(required(m_Manager.get()).GetRules(self(), answer.put()));
        ComPtr<IStringCollection> rules;
        if (answer) {
            rules = queryInterface<IStringCollection>(answer.get());
            if (!rules) throw Failure(err::kTypeMismatch);
        } else {
            rules = ComPtr<IStringCollection>(StringCollection::create().get());  // "nothing" is empty
        }
        int32_t count = 0;
        check(rules->Count(&count));
        if (count == 0) {
            ReportError(ReportCode::CannotWork, u"Missing Rules");
            return;
        }
        if (ParseRules(*rules)) {
            // Ready has to be set before the call: IToolTalk_Show would otherwise find the rules
            // unparsed and come straight back to Startup, without end.
            m_state = State::Ready;
            IToolTalk_Show();
        } else {
            ReportError(ReportCode::CannotWork, u"Error in Rules");
        }
    } catch (...) {
        // Failures of IToolTalk_Show arrive here too. The state is then already Ready, so the next
        // Show goes to the window without parsing again.
        ReportError(ReportCode::StartupFailed, u"IToolTalk");
    }
}

void CTermix::IToolTalk_Show() {
    if (!rulesParsed()) {
        IToolTalk_Startup();  // comes back here once the rules are parsed
        return;
    }
    // In ShutDown window() throws here, before the next line could make the closed tool Ready
    // again.
    window().Start();
    m_state = State::Ready;
    const std::pair<const char16_t*, const std::u16string*> tools[] = {
        {u"Help", &HelpToolID},
        {u"Culture Tips", &CultureTipToolID},
        {u"Learning Strategies", &LearningStrategyToolID},
    };
    for (const auto& [name, id] : tools) {
        // A tool with a configured ID is updated with it; one whose ID is empty is closed, with no
        // argument.
        if (!id->empty()) LaunchTool(name, static_cast<int32_t>(ToolAction::Update), id);
        else LaunchTool(name, static_cast<int32_t>(ToolAction::Close), nullptr);
    }
}

void CTermix::IToolTalk_Shutdown() {
    window().Unload();
    // Set after Unload, because window() refuses once the state is ShutDown; a second Shutdown
    // therefore fails at its first line.
    m_state = State::ShutDown;
    required(services().toolkit).DoEvents();
    check(required(m_Manager.get()).ToolClosed(self()));
}

HRESULT CTermix::Init(IUnknown* Mgr, std::u16string& ToolID, int32_t ParentHwnd, VARIANT_BOOL* result) {
    VARIANT_BOOL ignored = VARIANT_FALSE;
    VARIANT_BOOL& out = result ? *result : ignored;
    // The result is false before any work starts, so a failed call leaves a defined value. A null
    // result pointer is accepted and the answer dropped.
    out = VARIANT_FALSE;
    return atEdge([&] { out = toVariantBool(IToolTalk_Init(Mgr, ToolID, ParentHwnd)); });
}

HRESULT CTermix::Startup() {
    return atEdge([&] { IToolTalk_Startup(); });
}

HRESULT CTermix::Show() {
    return atEdge([&] { IToolTalk_Show(); });
}

HRESULT CTermix::Hide() {
    return atEdge([&] {
        window().form().setVisible(false);
        // A tool hidden before its rules were parsed stays Initialised; as Hidden it would count
        // as parsed, and Show would skip Startup.
        if (m_state == State::Ready) m_state = State::Hidden;
    });
}

HRESULT CTermix::Shutdown() {
    return atEdge([&] { IToolTalk_Shutdown(); });
}

}  // namespace termix
