// Finding, loading and registering libtermix.so, creating CTermix through its class object, and the
// library's host hooks (control trace, scripted microphone, audio state).
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include "host/tool_talk.h"
#include "recording/call_log.h"

namespace termix::host {

using CallSink = void (*)(const recording::Call*, void*);

class ToolLibrary {
public:
    // The library path: TERMIX_LIBRARY when set; else libtermix.so next to the program or in the
    // installed library folder; else the one named by the class file of CTermix. "" when none.
    static QString locate(const QString& programDir);
    // The class file of CTermix under $XDG_DATA_HOME/termix/classes (may not exist).
    static QString classFile();
    // The library named by a class file's library= line; "" when there is none.
    static QString libraryOfClassFile(const QString& path);

    // Loads the library and the modules it needs at the tool's start, and starts the loading that
    // the tool waits for later (the speech model) on the library's own threads; false with a message
    // when it cannot be found or loaded. The caller sets the process's locale before: the model's
    // parser must not meet a change of it.
    bool load(const QString& programDir, QString* error);
    const QString& path() const { return m_path; }
    // Why the library's speech recogniser cannot be used ("" when it can, or the library has no such hook).
    QString speechProblem();
    // Runs DllRegisterServer when the class file of CTermix is missing.
    void registerIfMissing();
    // A new CTermix as IToolTalk; null with a message when the class or interface is not there.
    ComPtr<IToolTalk> createTool(QString* error);

    // Host hooks; each false/no-op when the library does not export it.
    bool setCallSink(CallSink sink, void* context);
    void sayNext(const QString& soundFile);
    // The folders lesson files may lie in, here and in the library (which opens the files the tool names).
    void setLessonFolders(const QStringList& folders);
    // Running playbacks and captures, and whether scripted microphone input is still unheard.
    bool audioState(int* streams, bool* micPending);
    // A window handle for a host widget with a class name; 0 when the library cannot give one.
    int32_t registerWindow(QWidget* widget, const QString& className);

private:
    void* resolve(const char* name) const;

    void* m_handle = nullptr;  // never closed: the tool's objects live as long as the process
    QString m_path;
};

}  // namespace termix::host
