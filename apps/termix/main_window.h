// The host's main window: the MDI document area the tool lives in, the reports panel, the host's
// own documents (Help, Culture Tips, Learning Strategies, Dictionary ...), menus and the lesson in use.
#pragma once

#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <memory>
#include <thread>

#include "host_manager.h"
#include "tool_library.h"
#include "tool_session.h"

class QMdiArea;
class QMdiSubWindow;
class QPlainTextEdit;
class QDockWidget;
class QMenu;

namespace termix::host {

class MainWindow final : public QMainWindow, public ManagerListener {
    Q_OBJECT
public:
    // interactive: the learner drives the tool (Show/Hide/Move follow the tool's sub-window,
    // navigation opens other lessons, geometry is remembered); otherwise a script or check does.
    // Uses the library only from openLesson on: it may still be loading while the window is made.
    MainWindow(ToolLibrary& library, bool interactive);
    ~MainWindow() override;

    // Creates the manager and the tool for a lesson (shutting down the one before). When
    // interactive, also runs Init and Startup. False with a message when the tool cannot be created.
    bool openLesson(const QString& path, QString* error);
    ToolSession* session() const { return m_session.get(); }
    HostManager* manager() const { return m_manager.get(); }
    // The window's handle with the library (0 before the first openLesson).
    int32_t windowHandle() const { return m_handle; }
    // True once the tool's window is shown in the document area.
    bool toolShown() const;
    // True once the tool's window of this lesson has been painted; toolFirstFrame() says when.
    bool toolPainted() const { return m_toolPainted; }
    // Every report and warning line so far, and the number of reports.
    const QStringList& reportLines() const { return m_reportLines; }
    int reportCount() const { return m_reportCount; }
    // Every report of the tool so far, as sent: code and text.
    const std::vector<std::pair<int, QString>>& reports() const { return m_sentReports; }
    void setTrace(TraceWriter* trace);
    // Shuts the tool down (once) and releases it.
    void closeTool();

    void report(int code, const QString& text) override;
    void warning(const QString& text) override;
    void launchTool(const QString& name, int action, const std::optional<QString>& argument) override;
    void navigate(const QString& name) override;
    void toolbarCommand(const QString& name) override;
    void toolClosed() override;

signals:
    // Once per lesson, after the event that painted the tool's window for the first time.
    void toolFirstFrame();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void addRecent(const QString& path);
    // Work the first frame does not need (the recent-lessons write) runs after it.
    void afterFirstFrame();
    void rebuildRecentMenu();
    void chooseLesson();
    void findToolWindow();
    void moveToolToSubWindow();
    void showDocument(const QString& name, const QString& html, const QString& source, bool openIt);
    void closeDocument(const QString& name);
    QString pageHtml(const QString& id);
    void appendReport(const QString& line);
    // Starts the current tool again (the lesson as it was opened) and says why in the status bar.
    void restartTool(const QString& why);

    ToolLibrary& m_library;
    bool m_interactive;
    QMdiArea* m_mdi = nullptr;
    QPlainTextEdit* m_reports = nullptr;
    QDockWidget* m_reportsDock = nullptr;
    QMenu* m_recentMenu = nullptr;
    int32_t m_handle = 0;
    TempRoot m_temp;
    std::unique_ptr<LessonFolder> m_lesson;
    ComPtr<HostManager> m_manager;
    std::unique_ptr<ToolSession> m_session;
    TraceWriter* m_trace = nullptr;
    QPointer<QMdiSubWindow> m_toolWindow;
    QMap<QString, QPointer<QMdiSubWindow>> m_documents;  // by lower-case tool name
    QMap<QString, QString> m_resourcePages;  // page id last handed for a lower-case tool name
    QStringList m_reportLines;
    int m_reportCount = 0;
    QString m_pendingRecent;  // written by afterFirstFrame
    std::thread m_sweep;      // removes the stale temporary folders (removeStaleTempFolders)
    bool m_toolPainted = false;
    std::vector<std::pair<int, QString>> m_sentReports;
    bool m_toolHidden = false;
    bool m_reportsShownForLesson = false;
    bool m_driving = false;  // inside a host call: geometry changes come from the tool itself
    bool m_shutDown = true;
};

}  // namespace termix::host
