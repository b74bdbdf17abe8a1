// The host's IToolManager over a lesson folder.
#include "host_manager.h"

#include "platform/qt_string.h"

namespace termix::host {

void HostManager::trace(const Json& line) const {
    if (m_trace) m_trace->write(line);
}

void HostManager::warnAll(const QStringList& warnings) const {
    for (const QString& w : warnings) m_listener.warning(w);
}

// The call is traced before the listener hears of it, so anything the listener traces in response
// comes after the call that caused it.
HRESULT HostManager::ToolClosed(IUnknown*) {
    trace(mgrCall("ToolClosed"));
    m_listener.toolClosed();
    return S_OK;
}

HRESULT HostManager::ReportError(IUnknown*, int32_t Code, std::u16string Text) {
    Json line = mgrCall("ReportError");
    line["code"] = Code;
    line["text"] = jsonText(qt::toQString(Text));
    trace(line);
    m_listener.report(Code, qt::toQString(Text));
    return S_OK;
}

HRESULT HostManager::LaunchTool(std::u16string& Name, int32_t& Action, Variant& Argument) {
    // Three cases reach the listener: nullopt for an omitted argument, the text when it converts,
    // and an empty string when it was given but has no text form.
    std::optional<QString> argument;
    if (!Argument.isOmitted()) {
        try {
            argument = qt::toQString(Argument.toText());
        } catch (...) {
            // The exception stops here, so the launch request still goes through instead of
            // throwing into the tool that called.
            argument = QString();
        }
    }
    Json line = mgrCall("LaunchTool");
    line["name"] = jsonText(qt::toQString(Name));
    line["action"] = Action;
    if (argument) line["arg"] = jsonText(*argument);
    trace(line);
    m_listener.launchTool(qt::toQString(Name), Action, argument);
    return S_OK;
}

HRESULT HostManager::handOutCollection(const char* call, ReadCollection read, const QString& missing,
                                       IUnknown** result) {
    // The pointer is checked before tracing, so a call with a null result leaves no trace line and
    // does not read the lesson.
    if (!result) return E_POINTER;
    trace(mgrCall(call));
    QStringList warnings;
    // The read member function is LessonFolder::settings or LessonFolder::rules. It goes to disk
    // on each call, so an edited file shows up at the next request, and its warnings reach the
    // listener before the one about a missing file.
    ComPtr<StringCollection> collection = (m_lesson.*read)(&warnings);
    warnAll(warnings);
    if (!collection) m_listener.warning(missing);
    *result = collection ? static_cast<IStringCollection*>(collection.get()) : nullptr;
    // The local ComPtr drops its reference when the function returns. This extra one belongs to
    // the caller, who must release it.
    if (*result) (*result)->AddRef();
    // A missing file is still S_OK with a null *result, so callers have to test the pointer and
    // not just the return code.
    return S_OK;
}

HRESULT HostManager::GetSettings(IUnknown*, IUnknown** result) {
    return handOutCollection("GetSettings", &LessonFolder::settings, QStringLiteral("settings.txt is missing or unreadable"),
                             result);
}

HRESULT HostManager::GetRules(IUnknown*, IUnknown** result) {
    return handOutCollection("GetRules", &LessonFolder::rules, QStringLiteral("rules.txt is missing or unreadable"),
                             result);
}

// The tell argument picks the listener method, so Navigate and ToolbarCommand differ only in the
// traced call name and in that pointer. The name is passed on as it came, without trimming or
// checking.
HRESULT HostManager::passName(const char* call, const std::u16string& name, TellName tell) {
    Json line = mgrCall(call);
    line["name"] = jsonText(qt::toQString(name));
    trace(line);
    (m_listener.*tell)(qt::toQString(name));
    return S_OK;
}

HRESULT HostManager::Navigate(IUnknown*, std::u16string Name) {
    return passName("Navigate", Name, &ManagerListener::navigate);
}

HRESULT HostManager::ToolbarCommand(IUnknown*, std::u16string Name) {
    return passName("ToolbarCommand", Name, &ManagerListener::toolbarCommand);
}

// The path is put together from the lesson path and the name, with no look at the disk: "audio"
// gives the lesson folder followed by "/audio/". S_OK therefore does not mean that the folder
// exists.
HRESULT HostManager::folder(const char* operation, const QString& name, std::u16string* result) const {
    if (!result) return E_POINTER;
    trace(mgrCall(operation));
    *result = qt::fromQString(m_lesson.folder(name));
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
    line["tool"] = jsonText(qt::toQString(ToolID));
    line["folder"] = jsonText(qt::toQString(FolderName));
    trace(line);
    // Unlike the four lesson folders above, this one comes from m_temp and can fail, which shows
    // as an empty path. The tool then gets E_FAIL, *result stays untouched, and the listener gets
    // a warning naming the place that failed, when m_temp knows it.
    const QString path = m_temp.folderFor(qt::toQString(ToolID), qt::toQString(FolderName), m_ownToolId);
    if (path.isEmpty()) {
        m_listener.warning(QStringLiteral("no temporary folder could be made in %1 (full or not writable): "
                                          "recordings cannot be kept")
                               .arg(m_temp.failedIn().isEmpty() ? QStringLiteral("the temporary folder") : m_temp.failedIn()));
        return E_FAIL;
    }
    *result = qt::fromQString(path);
    return S_OK;
}

}  // namespace termix::host
