// CTermix thin members: Move, the four geometry properties, the panels' enable states and ID.
#include "base/required.h"
#include "host/status_edge.h"
#include "settings/conversions.h"
#include "tool/c_termix.h"
#include "window/frm_termix.h"

namespace termix {

namespace {

// An omitted value keeps the window's current one.
float orCurrent(const Variant& value, float current) {
    // The current value is returned as it is; only a given value goes through the conversion to
    // single precision.
    return value.isOmitted() ? current : settings::toSingle(value.toNumber());
}

// A panel of the window, loading the window first as any control access does.
IRose& panel(frmTermix& window, std::unique_ptr<IRose> frmTermix::*which) {
    // Loading comes first because the panel pointer is read on the next line, and required would
    // fail on one that is not set yet.
    window.Load();
    return required(window.*which);
}

template <typename Getter>
HRESULT readGeometry(CTermix& tool, float* result, Getter get) {
    // A null result is refused before the window is touched. The window is looked up inside
    // atEdge, so that after Shutdown its failure becomes a status.
    if (!result) return E_POINTER;
    return atEdge([&] { *result = (tool.window().form().*get)(); });
}

template <typename Setter>
HRESULT writeGeometry(CTermix& tool, float value, Setter set) {
    // The setter arrives as a member pointer, so the four put_ members share this one path and its
    // conversion of failures.
    return atEdge([&] { (tool.window().form().*set)(value); });
}

// Only True (-1) enables; any other value disables.
int16_t stateFor(VARIANT_BOOL RHS) { return RHS == VARIANT_TRUE ? ButtonState::Enabled : ButtonState::Disabled; }

}  // namespace

HRESULT CTermix::Move(float& Left, Variant& Top, Variant& Width, Variant& Height) {
    return atEdge([&] {
        IForm& form = window().form();
        // All three values are settled before the form moves, so a conversion that fails leaves
        // the window where it was. For example, with Top omitted and the form at 120, a Width of
        // 300 and Height omitted, the form goes to Left and 120, becomes 300 wide and keeps its
        // height.
        const float top = orCurrent(Top, form.Top());
        const float width = orCurrent(Width, form.Width());
        const float height = orCurrent(Height, form.Height());
        form.Move(Left, top, width, height);
    });
}

HRESULT CTermix::get_Left(float* result) { return readGeometry(*this, result, &IForm::Left); }
HRESULT CTermix::put_Left(float RHS) { return writeGeometry(*this, RHS, &IForm::setLeft); }
HRESULT CTermix::get_Top(float* result) { return readGeometry(*this, result, &IForm::Top); }
HRESULT CTermix::put_Top(float RHS) { return writeGeometry(*this, RHS, &IForm::setTop); }
HRESULT CTermix::get_Width(float* result) { return readGeometry(*this, result, &IForm::Width); }
HRESULT CTermix::put_Width(float RHS) { return writeGeometry(*this, RHS, &IForm::setWidth); }
HRESULT CTermix::get_Height(float* result) { return readGeometry(*this, result, &IForm::Height); }
HRESULT CTermix::put_Height(float RHS) { return writeGeometry(*this, RHS, &IForm::setHeight); }

HRESULT CTermix::put_NavEnabled(std::u16string& Name, VARIANT_BOOL RHS) {
    // A caller that passes 1 for true disables the button, since stateFor compares with
    // VARIANT_TRUE, which is -1.
    return atEdge([&] { panel(window(), &frmTermix::rosNav).SetButtonState(Name, stateFor(RHS), true); });
}

HRESULT CTermix::get_NavEnabled(std::u16string& Name, VARIANT_BOOL* result) {
    if (!result) return E_POINTER;
    // If the window or the panel fails, the assignment is not reached and *result keeps its
    // earlier content.
    return atEdge([&] { *result = toVariantBool(panel(window(), &frmTermix::rosNav).IsButtonEnabled(Name)); });
}

HRESULT CTermix::put_ToolbarEnabled(std::u16string& Name, VARIANT_BOOL RHS) {
    // Same path as put_NavEnabled, applied to the toolbar panel; the first call may load the
    // window.
    return atEdge([&] { panel(window(), &frmTermix::rosToolbar).SetButtonState(Name, stateFor(RHS), true); });
}

HRESULT CTermix::get_ToolbarEnabled(std::u16string& Name, VARIANT_BOOL* result) {
    if (!result) return E_POINTER;
    return atEdge(
        [&] { *result = toVariantBool(panel(window(), &frmTermix::rosToolbar).IsButtonEnabled(Name)); });
}

HRESULT CTermix::get_ID(std::u16string* result) {
    if (!result) return E_POINTER;
    // Reads the tool's own copy of the ID and not the window, so it needs no state check. Before
    // Init has stored an ID the answer is an empty string.
    return atEdge([&] { *result = m_ToolID; });
}

}  // namespace termix
