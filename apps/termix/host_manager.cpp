// The host's IToolManager over a lesson folder.
#include "host_manager.h"

#include "qt_text.h"

namespace termix::host {

void HostManager::trace(const Json& line) const {
    if (m_trace) m_trace->write(line);
}

void HostManager::warnAll(const QStringList& warnings) const {
    for (const QString& w : warnings) m_listener.warning(w);
}

HRESULT HostManager::ToolClosed(IUnknown*) {
    trace(mgrCall("ToolClosed"));
    m_listener.toolClosed();
    return S_OK;
}

HRESULT HostManager::ReportError(IUnknown*, int32_t Code, std::u16string Text) {
    Json line = mgrCall("ReportError");
    line["code"] = Code;
    line["text"] = jsonText(toQ(Text));
    trace(line);
    m_listener.report(Code, toQ(Text));
    return S_OK;
}

HRESULT HostManager::LaunchTool(std::u16string& Name, int32_t& Action, Variant& Argument) {
    std::optional<QString> argument;
    if (!Argument.isOmitted()) {
        try {
            argument = toQ(Argument.toText());
        } catch (...) {
            argument = QString();
        }
    }
    Json line = mgrCall("LaunchTool");
    line["name"] = jsonText(toQ(Name));
    line["action"] = Action;
    if (argument) line["arg"] = jsonText(*argument);
    trace(line);
    m_listener.launchTool(toQ(Name), Action, argument);
    return S_OK;
}

HRESULT HostManager::GetSettings(IUnknown*, IUnknown** result) {
    if (!result) return E_POINTER;
    trace(mgrCall("GetSettings"));
    QStringList warnings;
    ComPtr<StringCollection> settings = m_lesson.settings(&warnings);
    warnAll(warnings);
    if (!settings) m_listener.warning(QStringLiteral("settings.txt is missing or unreadable"));
    *result = settings ? static_cast<IStringCollection*>(settings.get()) : nullptr;
    if (*result) (*result)->AddRef();
    return S_OK;
}

HRESULT HostManager::GetRules(IUnknown*, IUnknown** result) {
    if (!result) return E_POINTER;
    trace(mgrCall("GetRules"));
    QStringList warnings;
    ComPtr<StringCollection> rules = m_lesson.rules(&warnings);
    warnAll(warnings);
    if (!rules) m_listener.warning(QStringLiteral("rules.txt is missing or unreadable"));
    *result = rules ? static_cast<IStringCollection*>(rules.get()) : nullptr;
    if (*result) (*result)->AddRef();
    return S_OK;
}

HRESULT HostManager::Navigate(IUnknown*, std::u16string Name) {
    Json line = mgrCall("Navigate");
    line["name"] = jsonText(toQ(Name));
    trace(line);
    m_listener.navigate(toQ(Name));
    return S_OK;
}

HRESULT HostManager::ToolbarCommand(IUnknown*, std::u16string Name) {
    Json line = mgrCall("ToolbarCommand");
    line["name"] = jsonText(toQ(Name));
    trace(line);
    m_listener.toolbarCommand(toQ(Name));
    return S_OK;
}

HRESULT HostManager::folder(const char* operation, const QString& name, std::u16string* result) const {
    if (!result) return E_POINTER;
    trace(mgrCall(operation));
    *result = toU16(m_lesson.folder(name));
    return S_OK;
}

HRESULT HostManager::GetToolFolder(IUnknown*, std::u16string* result) {
    return folder("GetToolFolder", QStringLiteral("tool"), result);
}
HRESULT HostManager::GetAudioFolder(IUnknown*, std::u16string* result) {
    return folder("GetAudioFolder", QStringLiteral("audio"), result);
}
HRESULT HostManager::GetInterfaceFolder(IUnknown*, std::u16string* result) {
    return folder("GetInterfaceFolder", QStringLiteral("interface"), result);
}
HRESULT HostManager::GetSpeechFolder(IUnknown*, std::u16string* result) {
    return folder("GetSpeechFolder", QStringLiteral("speech"), result);
}

HRESULT HostManager::GetFolder(std::u16string ToolID, std::u16string FolderName, std::u16string* result) {
    if (!result) return E_POINTER;
    Json line = mgrCall("GetFolder");
    line["tool"] = jsonText(toQ(ToolID));
    line["folder"] = jsonText(toQ(FolderName));
    trace(line);
    const QString path = m_temp.folderFor(toQ(ToolID), toQ(FolderName), m_ownToolId);
    if (path.isEmpty()) {
        m_listener.warning(QStringLiteral("no temporary folder could be made in %1 (full or not writable): "
                                          "recordings cannot be kept")
                               .arg(m_temp.failedIn().isEmpty() ? QStringLiteral("the temporary folder") : m_temp.failedIn()));
        return E_FAIL;
    }
    *result = toU16(path);
    return S_OK;
}

}  // namespace termix::host
