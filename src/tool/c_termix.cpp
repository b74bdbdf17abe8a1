// CTermix: creation, destruction and the two manager calls every part of the tool uses.
#include "tool/c_termix.h"

#include <new>

#include "base/failure.h"
#include "base/required.h"
#include "base/text.h"
#include "controls/services.h"
#include "host/status_check.h"
#include "host/status_edge.h"
#include "window/frm_termix.h"
#include "window/lesson_controls.h"

namespace termix {

// Builds the tool object around a window object and binds the window's events to the tool's own
// members through lambdas that hold a plain this pointer, so the window must not outlive the tool.
// Creation turns a failure into message boxes and a null result. Once Init has stored a manager,
// ReportError and LaunchTool pass requests to it and turn its failing statuses into failures.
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

ComPtr<CTermix> CTermix::create() {
    try {
        return ComPtr<CTermix>(new CTermix);
    } catch (const Failure& f) {
        ShowCreationError(f.number(), f.description());
    } catch (const std::bad_alloc&) {
        ShowCreationError(err::kOutOfMemory, u"Out of memory");
    } catch (...) {
        ShowCreationError(err::kHostFailure, standardDescription(err::kHostFailure));
    }
    return nullptr;
}

// Called from the catch blocks of create, so whatever goes wrong here is swallowed; an exception
// would otherwise leave create in place of its null result.
void CTermix::ShowCreationError(int32_t number, const std::u16string& description) {
    // There is no manager yet: the user is the only one who can hear of it.
    try {
        IToolkit& toolkit = required(services().toolkit);
        toolkit.MsgBox(u"Error: " + decimalText(number) + u", " + description, u"");
        const int32_t lastError = services().system ? services().system->LastDllError() : 0;
        toolkit.MsgBox(decimalText(lastError), u"LastDLLError");
    } catch (...) {
    }
}

frmTermix& CTermix::window() {
    // The state is tested because m_MyForm stays set after Shutdown; only the destructor resets
    // it.
    if (m_state == State::ShutDown) throw Failure(err::kObjectNotSet);
    return required(m_MyForm);
}

void CTermix::ReportError(int32_t code, const std::u16string& text) {
    // Before Init has stored a manager this throws, also when the call comes from Init's own catch
    // block.
    if (!m_Manager) throw Failure(err::kObjectNotSet);
    check(m_Manager->ReportError(self(), code, text));
}

IRivetText& CTermix::ItemListPane() { return loadedControl(required(m_MyForm), &frmTermix::RivetList); }

IRivetText& CTermix::SentencePane() { return loadedControl(required(m_MyForm), &frmTermix::rivetSent); }

void CTermix::LaunchTool(const std::u16string& name, int32_t action, const std::u16string* arg) {
    if (!m_Manager) throw Failure(err::kObjectNotSet);
    // Local copies go to the manager, so nothing it does to its arguments reaches the caller's
    // values. A null arg travels as an omitted Variant, which is how IToolTalk_Show closes a tool.
    std::u16string n = name;
    int32_t a = action;
    Variant argument = arg ? Variant(*arg) : Variant::omitted();
    check(m_Manager->LaunchTool(n, a, argument));
}

}  // namespace termix
