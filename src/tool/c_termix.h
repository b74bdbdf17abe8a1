// CTermix: the tool object the host creates and drives through IToolTalk.
//
// States:
//   Created      after construction: window object exists, not loaded.
//   Initialised  after Init: window loaded, embedded in the host's MDI client, settings applied, hidden.
//   Ready        after Startup with rules parsed: window started and visible.
//   Hidden       after Hide: loaded, invisible; Show returns to Ready (Start runs again).
//   Shut down    after Shutdown: window unloaded; the host releases the object.
// Rules missing or rejected leave the tool Initialised (code 11); each later Show retries Startup.
//
// Error styles: Init and Startup trap and report; the settings section loaders contain each step;
// the thin members and the window's event handlers pass failures on (as failing statuses at the edge).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/rich_text_library.h"
#include "host/collection.h"
#include "host/tool_manager.h"
#include "host/tool_talk.h"
#include "window/frm_termix.h"

namespace termix {

// The sentence pane's formatting, held as the system's strings.
struct SentenceFormatRecord {
    std::u16string Reserved;
    int32_t Reserved2 = 0;
    std::u16string FontName;
    int16_t FontSize = 0;
    std::u16string SeparatorFont;
    int16_t SeparatorFontSize = 0;
    std::u16string SeparatorChar;
};

class CTermix final : public RefCounted<IToolTalk> {
public:
    // Creates a tool object (one reference); shows the two message boxes when creation fails
    // and returns null.
    static ComPtr<CTermix> create();
    // The two message boxes of a failed creation: the error, then the last system error code.
    static void ShowCreationError(int32_t number, const std::u16string& description);

    // ---- IToolTalk ----
    HRESULT Init(IUnknown* Mgr, std::u16string& ToolID, int32_t ParentHwnd, VARIANT_BOOL* result) override;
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

    // Settings.
    bool LoadSettings();
    bool LoadFormSection(IStringCollection& settings);
    bool LoadToolbarSection(IStringCollection& settings);
    bool LoadNavigationSection(IStringCollection& settings);
    bool LoadClientSection(IStringCollection& settings);
    std::u16string ReadSetting(IStringCollection& settings, const std::u16string& key);
    void AddPanelLabel(IStringCollection& settings, int16_t n, const std::u16string& caption);
    static int16_t PanelFontIndex(const std::u16string& name);
    static OLE_COLOR ParseColor(const std::u16string& text);
    // Runs onExists when the file at path exists; otherwise reports code 5 with the current value
    // (the name as configured). The existence test is a step of its own.
    void ApplyConfiguredFile(std::u16string& current, const std::u16string& path,
                             const std::function<void()>& onExists);
    // The placement, backdrop and script of a small panel (toolbar or navigation); False when the
    // script key is empty.
    bool LoadPanelSection(IStringCollection& settings, IRose* panel, const std::u16string& prefix,
                          const std::u16string& missingText);

    // Lesson content.
    bool ParseRules(IStringCollection& rules);
    void AppendItemText(const std::u16string& text, int32_t& counter, int16_t& itemIndex);
    std::u16string ConvertExample(const std::u16string& text);
    static int16_t SplitList(const std::u16string& text, std::vector<std::u16string>& parts);

    // The window's events.
    void m_MyForm_NavigationClicked(const std::u16string& strName);
    void m_MyForm_ToolbarClicked(const std::u16string& strName);
    void m_MyForm_DictionaryClicked(const std::u16string& strName);

    // ReportError(this, code, text) on the manager; a failing status throws.
    void ReportError(int32_t code, const std::u16string& text);
    // LaunchTool on the manager; an omitted argument when arg is null. A failing status throws.
    void LaunchTool(const std::u16string& name, int32_t action, const std::u16string* arg);
    // This object as the sender of manager operations.
    IUnknown* self() { return static_cast<IToolTalk*>(this); }
    // The window for the thin members; after Shutdown it is gone and they fail (91) rather than
    // bring a new window into being.
    frmTermix& window();

    // ---- Fields ----
    std::unique_ptr<frmTermix> m_MyForm;
    ComPtr<IToolManager> m_Manager;
    std::u16string m_ToolID;
    bool m_RulesParsed = false;
    bool m_ShutDown = false;

    std::u16string HelpToolID;
    std::u16string CultureTipToolID;
    std::u16string LearningStrategyToolID;

    std::u16string CtSymbol;
    std::u16string SentSearchChar1;
    std::u16string SentSearchChar2;
    std::u16string SentReplaceChar1;
    std::u16string SentReplaceChar2;
    SentenceFormatRecord SentenceFormat;
    std::vector<ExampleEntry> ExampleList;

private:
    CTermix();
    ~CTermix() override;
};

}  // namespace termix
