// CTermix: creation, destruction and the two manager calls every part of the tool uses.
#include "tool/c_termix.h"

#include "controls/services.h"
#include "host/status_check.h"
#include "util/failure.h"
#include "util/text.h"

namespace termix {

CTermix::CTermix() : m_MyForm(std::make_unique<frmTermix>()) {
    m_MyForm->bindEvents({
        [this](const std::u16string& n) { m_MyForm_NavigationClicked(n); },
        [this](const std::u16string& n) { m_MyForm_ToolbarClicked(n); },
        [this](const std::u16string& n) { m_MyForm_DictionaryClicked(n); },
        nullptr,  // NotifyError has no receiver
    });
}

// The manager goes first, then the window.
CTermix::~CTermix() {
    m_Manager.reset();
    m_MyForm.reset();
}

void CTermix::ReportError(int32_t code, const std::u16string& text) {
    if (!m_Manager) throw Failure(err::kObjectNotSet);
    check(m_Manager->ReportError(self(), code, text));
}

void CTermix::LaunchTool(const std::u16string& name, int32_t action, const std::u16string* arg) {
    if (!m_Manager) throw Failure(err::kObjectNotSet);
    std::u16string n = name;
    int32_t a = action;
    Variant argument = arg ? Variant(*arg) : Variant::omitted();
    check(m_Manager->LaunchTool(n, a, argument));
}

}  // namespace termix
