// IToolManager: the host's manager, through which the tool gets its settings, rules and folders,
// asks for host tools, passes on button presses and reports every failure.
// Members in position order; the positions the tool never calls are reserved and answer E_NOTIMPL.
#pragma once

#include <string>

#include "host/unknown.h"
#include "host/variant.h"

namespace termix {

class IToolManager : public IUnknown {
public:
    static constexpr GUID IID = {0x3a8e5c21, 0x7d40, 0x4f6b, {0xb1, 0x2e, 0x55, 0x90, 0x0c, 0x4d, 0x21, 0x02}};

    virtual HRESULT Reserved1() { return E_NOTIMPL; }
    // Sent once, as the last step of Shutdown.
    virtual HRESULT ToolClosed(IUnknown* Tool) = 0;
    // A failure of the tool; the tool carries on after the call.
    virtual HRESULT ReportError(IUnknown* Tool, int32_t Code, std::u16string Text) = 0;
    virtual HRESULT Reserved4() { return E_NOTIMPL; }
    // Action: 0 close, 1 update, 2 open; Argument omitted (Variant::omitted()) or a string.
    virtual HRESULT LaunchTool(std::u16string& Name, int32_t& Action, Variant& Argument) = 0;
    // A collection of setting values (IStringCollection), keyed case-insensitively; may be null ("nothing").
    virtual HRESULT GetSettings(IUnknown* Tool, IUnknown** result) = 0;
    // A collection of rule lines indexed from 1; may be null ("nothing").
    virtual HRESULT GetRules(IUnknown* Tool, IUnknown** result) = 0;
    virtual HRESULT Navigate(IUnknown* Tool, std::u16string Name) = 0;
    virtual HRESULT ToolbarCommand(IUnknown* Tool, std::u16string Name) = 0;
    // Folders, each ending in a path separator.
    virtual HRESULT GetToolFolder(IUnknown* Tool, std::u16string* result) = 0;
    virtual HRESULT GetAudioFolder(IUnknown* Tool, std::u16string* result) = 0;
    virtual HRESULT GetInterfaceFolder(IUnknown* Tool, std::u16string* result) = 0;
    virtual HRESULT Reserved13() { return E_NOTIMPL; }
    virtual HRESULT Reserved14() { return E_NOTIMPL; }
    virtual HRESULT Reserved15() { return E_NOTIMPL; }
    virtual HRESULT Reserved16() { return E_NOTIMPL; }
    virtual HRESULT GetSpeechFolder(IUnknown* Tool, std::u16string* result) = 0;
    virtual HRESULT Reserved18() { return E_NOTIMPL; }
    virtual HRESULT Reserved19() { return E_NOTIMPL; }
    // The named folder of a tool ("Temp" is the only one the tool asks for).
    virtual HRESULT GetFolder(std::u16string ToolID, std::u16string FolderName, std::u16string* result) = 0;
};

}  // namespace termix
