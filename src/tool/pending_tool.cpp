// Placeholders until the lifecycle members are built; each throws. Delete as they are implemented.
#include "tool/c_termix.h"
#include "util/failure.h"

namespace termix {
namespace { [[noreturn]] void pending() { throw Failure(err::kInvalidCall, u"not built yet"); } }

// A failure in the constructor reaches the caller as an exception here; it is not turned into a
// null result or a message box.
ComPtr<CTermix> CTermix::create() { return ComPtr<CTermix>(new CTermix); }
// The IToolTalk members from here to put_Height answer with a status and leave their arguments
// alone. An out value such as result keeps what the caller had stored in it, so the status has to
// be tested before the value is read.
HRESULT CTermix::Init(IUnknown*, std::u16string&, int32_t, VARIANT_BOOL*) { return E_NOTIMPL; }
HRESULT CTermix::Startup() { return E_NOTIMPL; }
HRESULT CTermix::Shutdown() { return E_NOTIMPL; }
HRESULT CTermix::Show() { return E_NOTIMPL; }
HRESULT CTermix::Hide() { return E_NOTIMPL; }
HRESULT CTermix::Move(float&, Variant&, Variant&, Variant&) { return E_NOTIMPL; }
HRESULT CTermix::put_NavEnabled(std::u16string&, VARIANT_BOOL) { return E_NOTIMPL; }
HRESULT CTermix::get_NavEnabled(std::u16string&, VARIANT_BOOL*) { return E_NOTIMPL; }
HRESULT CTermix::put_ToolbarEnabled(std::u16string&, VARIANT_BOOL) { return E_NOTIMPL; }
HRESULT CTermix::get_ToolbarEnabled(std::u16string&, VARIANT_BOOL*) { return E_NOTIMPL; }
HRESULT CTermix::get_ID(std::u16string*) { return E_NOTIMPL; }
HRESULT CTermix::get_Left(float*) { return E_NOTIMPL; }
HRESULT CTermix::put_Left(float) { return E_NOTIMPL; }
HRESULT CTermix::get_Top(float*) { return E_NOTIMPL; }
HRESULT CTermix::put_Top(float) { return E_NOTIMPL; }
HRESULT CTermix::get_Width(float*) { return E_NOTIMPL; }
HRESULT CTermix::put_Width(float) { return E_NOTIMPL; }
HRESULT CTermix::get_Height(float*) { return E_NOTIMPL; }
HRESULT CTermix::put_Height(float) { return E_NOTIMPL; }
// The inner procedures throw, since failures inside the tool travel as Failure. pending is marked
// noreturn, which is why this bool function needs no return statement.
bool CTermix::IToolTalk_Init(IUnknown*, const std::u16string&, int32_t) { pending(); }
void CTermix::IToolTalk_Startup() { pending(); }
void CTermix::IToolTalk_Show() { pending(); }
void CTermix::IToolTalk_Shutdown() { pending(); }
// The lambdas bound in the constructor call these three, so the exception passes back into the
// window code that raised the event.
void CTermix::m_MyForm_NavigationClicked(const std::u16string&) { pending(); }
void CTermix::m_MyForm_ToolbarClicked(const std::u16string&) { pending(); }
void CTermix::m_MyForm_DictionaryClicked(const std::u16string&) { pending(); }
}  // namespace termix
