// Test double of the host's manager.
#include "fakes/fake_manager.h"

namespace termix::fakes {

namespace {

// A reference-counted object that is no collection.
class IPlainObject : public IUnknown {
public:
    static constexpr GUID IID = {0x51c0ffee, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x01}};
};
// The private destructor rules out stack objects and a direct delete from outside, leaving the
// reference count to end its life.
class PlainObject final : public RefCounted<IPlainObject> {
    ~PlainObject() override = default;
};

ComPtr<IUnknown> plainObject() { return ComPtr<IUnknown>(static_cast<IUnknown*>(new PlainObject)); }

}  // namespace

void FakeManager::settingsNotACollection() {
    // The flag has to be reset, because collection() tests it before the object and an earlier
    // settingsNothing() would win.
    m_settingsNothing = false;
    m_settingsObject = plainObject();
}
void FakeManager::rulesNotACollection() {
    m_rulesNothing = false;
    m_rulesObject = plainObject();
}

// Common first step of the manager's operations. It stores the sender and the log entry before
// looking up the failure, so a failing call still shows in senders and the log, while callers add
// to lists such as reports or launches only on success.
HRESULT FakeManager::record(const char* operation, std::vector<recording::Value> args, IUnknown* tool,
                            bool hasTool) {
    // The flag, not a null test, decides: a null Tool is stored as null, whereas LaunchTool and
    // GetFolder, which have no such parameter, add nothing. The pointers hold no reference, so
    // they are good for comparing only.
    if (hasTool) senders.push_back(tool);
    m_log.add(recording::Call{recording::Call::Kind::Mgr, "mgr", operation, std::move(args), {}});
    // Matches by exact operation name; a misspelt name in failWith has no effect.
    auto it = m_failing.find(operation);
    return it == m_failing.end() ? S_OK : it->second;
}

HRESULT FakeManager::ToolClosed(IUnknown* Tool) {
    const HRESULT hr = record("ToolClosed", {}, Tool);
    if (succeeded(hr)) ++toolClosedCount;
    return hr;
}

HRESULT FakeManager::ReportError(IUnknown* Tool, int32_t Code, std::u16string Text) {
    // The argument list takes a copy of Text, which leaves the original free to be moved into
    // reports afterwards.
    const HRESULT hr = record("ReportError", {int64_t{Code}, Text}, Tool);
    if (succeeded(hr)) reports.emplace_back(Code, std::move(Text));
    return hr;
}

HRESULT FakeManager::LaunchTool(std::u16string& Name, int32_t& Action, Variant& Argument) {
    // An omitted Argument gives a log entry with two values. A string or number adds a third, and
    // another kind adds an empty third value, so the log tells "omitted" from "given but neither
    // text nor number".
    std::vector<recording::Value> args{Name, int64_t{Action}};
    if (Argument.isString()) {
        args.emplace_back(Argument.toText());
    } else if (Argument.isNumber()) {
        args.emplace_back(Argument.toNumber());
    } else if (!Argument.isOmitted()) {
        args.emplace_back(std::monostate{});
    }
    const HRESULT hr = record("LaunchTool", std::move(args), nullptr, false);
    // Name, Action and Argument arrive by reference but are only copied, so the caller's variables
    // keep their values.
    if (succeeded(hr)) launches.push_back({Name, Action, Argument});
    return hr;
}

HRESULT FakeManager::collection(const char* operation, IUnknown* tool, const ComPtr<StringCollection>& items,
                                bool nothing, const ComPtr<IUnknown>& object, IUnknown** result) {
    // Logged before the pointer check, so a call with a null result appears in the log too.
    const HRESULT hr = record(operation, {}, tool);
    if (!result) return E_POINTER;
    *result = nullptr;
    // "Nothing" is a success: the caller gets S_OK with a null pointer, while a configured failure
    // gives its status with a null pointer.
    if (failed(hr) || nothing) return hr;
    // A substitute object takes precedence over the real collection, which keeps its contents
    // meanwhile.
    IUnknown* out = object ? object.get() : static_cast<IUnknown*>(items.get());
    // The reference added here belongs to the caller, who has to release it.
    out->AddRef();
    *result = out;
    return hr;
}

HRESULT FakeManager::GetSettings(IUnknown* Tool, IUnknown** result) {
    return collection("GetSettings", Tool, settings, m_settingsNothing, m_settingsObject, result);
}

HRESULT FakeManager::GetRules(IUnknown* Tool, IUnknown** result) {
    return collection("GetRules", Tool, rules, m_rulesNothing, m_rulesObject, result);
}

HRESULT FakeManager::Navigate(IUnknown* Tool, std::u16string Name) {
    const HRESULT hr = record("Navigate", {Name}, Tool);
    if (succeeded(hr)) navigations.push_back(std::move(Name));
    return hr;
}

HRESULT FakeManager::ToolbarCommand(IUnknown* Tool, std::u16string Name) {
    const HRESULT hr = record("ToolbarCommand", {Name}, Tool);
    if (succeeded(hr)) toolbarCommands.push_back(std::move(Name));
    return hr;
}

HRESULT FakeManager::folder(const char* operation, IUnknown* tool, const std::u16string& value,
                            std::u16string* result) {
    const HRESULT hr = record(operation, {}, tool);
    if (!result) return E_POINTER;
    // On failure the caller's string is left untouched, unlike collection(), which sets its result
    // to null first.
    if (succeeded(hr)) *result = value;
    return hr;
}

HRESULT FakeManager::GetToolFolder(IUnknown* Tool, std::u16string* result) {
    return folder("GetToolFolder", Tool, toolFolder, result);
}
HRESULT FakeManager::GetAudioFolder(IUnknown* Tool, std::u16string* result) {
    return folder("GetAudioFolder", Tool, audioFolder, result);
}
HRESULT FakeManager::GetInterfaceFolder(IUnknown* Tool, std::u16string* result) {
    return folder("GetInterfaceFolder", Tool, interfaceFolder, result);
}
HRESULT FakeManager::GetSpeechFolder(IUnknown* Tool, std::u16string* result) {
    return folder("GetSpeechFolder", Tool, speechFolder, result);
}

HRESULT FakeManager::GetFolder(std::u16string ToolID, std::u16string FolderName, std::u16string* result) {
    const HRESULT hr = record("GetFolder", {ToolID, FolderName}, nullptr, false);
    if (!result) return E_POINTER;
    // Only the exact name "Temp" yields a folder; other names give an empty string with S_OK.
    // ToolID is logged but does not affect the answer.
    if (succeeded(hr)) *result = FolderName == u"Temp" ? tempFolder : std::u16string();
    return hr;
}

}  // namespace termix::fakes
