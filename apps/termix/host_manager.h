// The host's IToolManager over a lesson folder: settings, rules, folders from disk; reports and
// requests passed to a listener; every operation the tool calls written to the trace when one is set.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "host/tool_manager.h"
#include "lesson_folder.h"
#include "temp_root.h"
#include "trace_writer.h"

namespace termix::host {

// What the host does with the manager's reports and requests.
class ManagerListener {
public:
    virtual ~ManagerListener() = default;
    virtual void report(int code, const QString& text) = 0;
    // A problem of the lesson folder itself (a malformed settings line, undecodable text).
    virtual void warning(const QString& text) = 0;
    // action: a ToolAction value (0 close, 1 update, 2 open); argument absent when omitted.
    virtual void launchTool(const QString& name, int action, const std::optional<QString>& argument) = 0;
    virtual void navigate(const QString& name) = 0;
    virtual void toolbarCommand(const QString& name) = 0;
    virtual void toolClosed() = 0;
};

class HostManager final : public RefCounted<IToolManager> {
public:
    static ComPtr<HostManager> create(const LessonFolder& lesson, const TempRoot& temp, QString ownToolId,
                                      ManagerListener& listener) {
        return ComPtr<HostManager>(new HostManager(lesson, temp, std::move(ownToolId), listener));
    }
    // Writes every manager operation to trace from now on (null: none).
    void setTrace(TraceWriter* trace) { m_trace = trace; }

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

private:
    HostManager(const LessonFolder& lesson, const TempRoot& temp, QString ownToolId, ManagerListener& listener)
        : m_lesson(lesson), m_temp(temp), m_ownToolId(std::move(ownToolId)), m_listener(listener) {}
    ~HostManager() override = default;
    void trace(const Json& line) const;
    HRESULT folder(const char* operation, const QString& name, std::u16string* result) const;
    void warnAll(const QStringList& warnings) const;
    // GetSettings and GetRules: the call traced, the lesson's collection (null when the file is
    // missing, with the warning), one reference handed out.
    using ReadCollection = ComPtr<StringCollection> (LessonFolder::*)(QStringList*) const;
    HRESULT handOutCollection(const char* call, ReadCollection read, const QString& missing, IUnknown** result);
    // Navigate and ToolbarCommand: the call traced with the name, then the listener told.
    using TellName = void (ManagerListener::*)(const QString&);
    HRESULT passName(const char* call, const std::u16string& name, TellName tell);

    LessonFolder m_lesson;
    const TempRoot& m_temp;
    QString m_ownToolId;
    ManagerListener& m_listener;
    TraceWriter* m_trace = nullptr;
};

}  // namespace termix::host
