// CTermix: the tool object the host creates and drives through IToolTalk.
//
// The tool's life runs through the values of CTermix::State, declared with the members that are
// valid from each of them. Rules missing or rejected leave the tool Initialised (code 11); each later
// Show retries Startup.
//
// Error styles: Init and Startup trap and report; the settings section loaders contain each step;
// the thin members and the window's event handlers pass failures on (as failing statuses at the edge).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "content/lesson_content.h"
#include "host/tool_manager.h"
#include "host/tool_talk.h"
#include "settings/settings_loader.h"

namespace termix {

class frmTermix;

class CTermix final : public RefCounted<IToolTalk>, public LessonContent, public SettingsLoader {
public:
    enum class State {
        Created,      // after construction: window object exists, not loaded.
        Initialised,  // after Init: window loaded, embedded in the host's MDI client, settings applied, hidden.
        Ready,        // after Startup with rules parsed: window started and visible.
        Hidden,       // after Hide from Ready: loaded, invisible; Show returns to Ready (Start runs again).
        ShutDown,     // after Shutdown: window unloaded; the host releases the object.
    };
    State state() const { return m_state; }

    // Creates a tool object (one reference); shows the two message boxes when creation fails
    // and returns null.
    static ComPtr<CTermix> create();
    // The two message boxes of a failed creation: the error, then the last system error code.
    static void ShowCreationError(int32_t number, const std::u16string& description);

    // ---- IToolTalk ----
    // From Created: Init.
    HRESULT Init(IUnknown* Mgr, std::u16string& ToolID, int32_t ParentHwnd, VARIANT_BOOL* result) override;
    // From Initialised on: the rest (Show runs Startup while the rules are not parsed). In ShutDown
    // the members that reach the window fail with 91; get_ID still answers.
    HRESULT Startup() override;
    HRESULT Shutdown() override;
    HRESULT Show() override;
    HRESULT Hide() override;
    HRESULT Move(float& Left, Variant& Top, Variant& Width, Variant& Height) override;
    HRESULT put_NavEnabled(std::u16string& Name, VARIANT_BOOL RHS) override;
    HRESULT get_NavEnabled(std::u16string& Name, VARIANT_BOOL* result) override;
    HRESULT put_ToolbarEnabled(std::u16string& Name, VARIANT_BOOL RHS) override;
    HRESULT get_ToolbarEnabled(std::u16string& Name, VARIANT_BOOL* result) override;
    HRESULT get_ID(std::u16string* result) override;
    HRESULT get_Left(float* result) override;
    HRESULT put_Left(float RHS) override;
    HRESULT get_Top(float* result) override;
    HRESULT put_Top(float RHS) override;
    HRESULT get_Width(float* result) override;
    HRESULT put_Width(float RHS) override;
    HRESULT get_Height(float* result) override;
    HRESULT put_Height(float RHS) override;

    // ---- Procedures (internal to the tool; public so that tests can drive them one by one) ----

    // Lifecycle bodies that pass failures on (the IToolTalk members wrap them).
    bool IToolTalk_Init(IUnknown* Mgr, const std::u16string& ToolID, int32_t ParentHwnd);
    void IToolTalk_Startup();
    void IToolTalk_Show();
    void IToolTalk_Shutdown();

    // The window's events.
    void m_MyForm_NavigationClicked(const std::u16string& strName);
    void m_MyForm_ToolbarClicked(const std::u16string& strName);
    void m_MyForm_DictionaryClicked(const std::u16string& strName);

    // ---- What the content and settings procedures reach of the tool ----
    void ReportError(int32_t code, const std::u16string& text) override;
    void LaunchTool(const std::u16string& name, int32_t action, const std::u16string* arg) override;
    IRivetText& ItemListPane() override;
    IRivetText& SentencePane() override;
    IUnknown* self() override { return static_cast<IToolTalk*>(this); }
    IToolManager* manager() override { return m_Manager.get(); }
    const std::u16string& toolID() const override { return m_ToolID; }
    frmTermix* form() override { return m_MyForm.get(); }
    LessonContent& content() override { return *this; }

    // The window for the thin members; after Shutdown it is gone and they fail (91) rather than
    // bring a new window into being.
    frmTermix& window();

    // ---- Fields ----
    std::unique_ptr<frmTermix> m_MyForm;
    ComPtr<IToolManager> m_Manager;
    std::u16string m_ToolID;

private:
    // The rules have been parsed once (Ready or Hidden); ShutDown counts too, so that Show and
    // Startup after Shutdown reach the window and fail there.
    bool rulesParsed() const { return m_state >= State::Ready; }

    State m_state = State::Created;

    CTermix();
    ~CTermix() override;
};

}  // namespace termix
