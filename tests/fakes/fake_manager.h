// Test double of the host's manager: settings, rules and folders to hand out, a failing status per
// operation, and every operation recorded into the call log ("mgr ReportError(5,\"back.bmp\")").
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/collection.h"
#include "host/tool_manager.h"
#include "recording/call_log.h"

namespace termix::fakes {

class FakeManager final : public RefCounted<IToolManager> {
public:
    struct LaunchRequest {
        std::u16string name;
        int32_t action;
        Variant argument;
    };

    static ComPtr<FakeManager> create(recording::CallLog& log) { return ComPtr<FakeManager>(new FakeManager(log)); }

    // ---- Set-up ----
    void setSetting(const std::u16string& key, const std::u16string& value) { settings->add(key, value); }
    void addRule(const std::u16string& line) { rules->add(line); }
    // GetSettings / GetRules hand out null ("nothing").
    void settingsNothing() { m_settingsObject = nullptr; m_settingsNothing = true; }
    void rulesNothing() { m_rulesObject = nullptr; m_rulesNothing = true; }
    // GetSettings / GetRules hand out an object that is no string collection.
    void settingsNotACollection();
    void rulesNotACollection();
    // The operation ("GetSettings", "ReportError", ...) returns status (still recorded, nothing handed out).
    void failWith(const std::string& operation, HRESULT status) { m_failing[operation] = status; }
    void stopFailing(const std::string& operation) { m_failing.erase(operation); }

    // ---- IToolManager ----
    HRESULT ToolClosed(IUnknown* Tool) override;
    HRESULT ReportError(IUnknown* Tool, int32_t Code, std::u16string Text) override;
    HRESULT LaunchTool(std::u16string& Name, int32_t& Action, Variant& Argument) override;
    HRESULT GetSettings(IUnknown* Tool, IUnknown** result) override;
    HRESULT GetRules(IUnknown* Tool, IUnknown** result) override;
    HRESULT Navigate(IUnknown* Tool, std::u16string Name) override;
    HRESULT ToolbarCommand(IUnknown* Tool, std::u16string Name) override;
    HRESULT GetToolFolder(IUnknown* Tool, std::u16string* result) override;
    HRESULT GetAudioFolder(IUnknown* Tool, std::u16string* result) override;
    HRESULT GetInterfaceFolder(IUnknown* Tool, std::u16string* result) override;
    HRESULT GetSpeechFolder(IUnknown* Tool, std::u16string* result) override;
    HRESULT GetFolder(std::u16string ToolID, std::u16string FolderName, std::u16string* result) override;

    // ---- Contents and what was received ----
    ComPtr<StringCollection> settings = StringCollection::create();
    ComPtr<StringCollection> rules = StringCollection::create();
    std::u16string toolFolder = u"/lesson/tool/";
    std::u16string interfaceFolder = u"/lesson/interface/";
    std::u16string audioFolder = u"/lesson/audio/";
    std::u16string speechFolder = u"/lesson/speech/";
    std::u16string tempFolder = u"/tmp/termix/";
    std::vector<std::pair<int32_t, std::u16string>> reports;  // every ReportError
    std::vector<LaunchRequest> launches;
    std::vector<std::u16string> navigations, toolbarCommands;
    int toolClosedCount = 0;
    std::vector<IUnknown*> senders;  // the Tool argument of every operation that has one

private:
    explicit FakeManager(recording::CallLog& log) : m_log(log) {}
    ~FakeManager() override = default;

    // Records the operation; returns its configured failing status, or S_OK.
    HRESULT record(const char* operation, std::vector<recording::Value> args, IUnknown* tool = nullptr,
                   bool hasTool = true);
    HRESULT folder(const char* operation, IUnknown* tool, const std::u16string& value, std::u16string* result);
    HRESULT collection(const char* operation, IUnknown* tool, const ComPtr<StringCollection>& items, bool nothing,
                       const ComPtr<IUnknown>& object, IUnknown** result);

    recording::CallLog& m_log;
    std::map<std::string, HRESULT> m_failing;
    bool m_settingsNothing = false, m_rulesNothing = false;
    ComPtr<IUnknown> m_settingsObject, m_rulesObject;
};

}  // namespace termix::fakes
