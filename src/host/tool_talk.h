// IToolTalk: the interface through which the host drives the tool.
//
// The host's calling order:
//   1. create CTermix (its window object exists, not shown);
//   2. Init once, before anything else (embeds the window, loads the settings);
//   3. Startup (rules, item list, then Show);
//   4. any number of Show, Hide, Move, the geometry properties, NavEnabled, ToolbarEnabled, ID;
//   5. Shutdown once; then the host releases the object.
// Every member returns a status: S_OK, or a failing status when the member failed.
#pragma once

#include <string>

#include "host/unknown.h"
#include "host/variant.h"

namespace termix {

class IToolTalk : public IUnknown {
public:
    static constexpr GUID IID = {0x3a8e5c21, 0x7d40, 0x4f6b, {0xb1, 0x2e, 0x55, 0x90, 0x0c, 0x4d, 0x21, 0x01}};

    // Keeps the manager and ID, embeds the window in ParentHwnd's MDI client, loads the settings.
    virtual HRESULT Init(IUnknown* Mgr, std::u16string& ToolID, int32_t ParentHwnd, VARIANT_BOOL* result) = 0;
    virtual HRESULT Startup() = 0;
    virtual HRESULT Shutdown() = 0;
    virtual HRESULT Show() = 0;
    virtual HRESULT Hide() = 0;
    // Omitted values (Variant::omitted()) keep the window's current top, width, height. Twips.
    virtual HRESULT Move(float& Left, Variant& Top, Variant& Width, Variant& Height) = 0;
    virtual HRESULT put_NavEnabled(std::u16string& Name, VARIANT_BOOL RHS) = 0;
    virtual HRESULT get_NavEnabled(std::u16string& Name, VARIANT_BOOL* result) = 0;
    virtual HRESULT put_ToolbarEnabled(std::u16string& Name, VARIANT_BOOL RHS) = 0;
    virtual HRESULT get_ToolbarEnabled(std::u16string& Name, VARIANT_BOOL* result) = 0;
    virtual HRESULT get_ID(std::u16string* result) = 0;
    virtual HRESULT get_Left(float* result) = 0;
    virtual HRESULT put_Left(float RHS) = 0;
    virtual HRESULT get_Top(float* result) = 0;
    virtual HRESULT put_Top(float RHS) = 0;
    virtual HRESULT get_Width(float* result) = 0;
    virtual HRESULT put_Width(float RHS) = 0;
    virtual HRESULT get_Height(float* result) = 0;
    virtual HRESULT put_Height(float RHS) = 0;
};

}  // namespace termix
