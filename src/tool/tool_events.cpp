// CTermix: the window's navigation, toolbar and dictionary events, passed on to the manager.
#include "base/required.h"
#include "base/text.h"
#include "host/report_codes.h"
#include "host/status_check.h"
#include "host/tool_action.h"
#include "tool/c_termix.h"
#include "window/frm_termix.h"

namespace termix {

void CTermix::m_MyForm_NavigationClicked(const std::u16string& strName) {
    check(required(m_Manager.get()).Navigate(self(), strName));
}

void CTermix::m_MyForm_ToolbarClicked(const std::u16string& strName) {
    constexpr auto open = static_cast<int32_t>(ToolAction::Open);
    // The comparison ignores letter case only; the host hears the name as the panel reported it.
    const std::u16string upper = toUpper(strName);
    if (upper == u"HELP") LaunchTool(strName, open, &HelpToolID);
    else if (upper == u"CULTURE TIPS") LaunchTool(strName, open, &CultureTipToolID);
    else if (upper == u"LEARNING STRATEGIES") LaunchTool(strName, open, &LearningStrategyToolID);
    else check(required(m_Manager.get()).ToolbarCommand(self(), strName));
}

void CTermix::m_MyForm_DictionaryClicked(const std::u16string& strName) {
    LaunchTool(u"Dictionary", static_cast<int32_t>(ToolAction::Open), &strName);
}

}  // namespace termix
