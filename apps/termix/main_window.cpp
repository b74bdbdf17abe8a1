// The host's main window.
#include "main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QLoggingCategory>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSettings>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTimer>
#include <algorithm>
#include <system_error>
#include <utility>

#include "course.h"
#include "dictionary.h"
#include "host/tool_action.h"
#include "host_page.h"
#include "report_meaning.h"
#include "text_file.h"

// Runs one lesson at a time in a tool that draws inside a document area, and answers what the tool
// asks of its host: reports, HTML pages, navigation and toolbar buttons. openLesson ends the
// previous tool, builds a manager and a session, and for a learner also drives Init and Startup;
// requests then arrive through the ManagerListener overrides. Two flags tie the parts together:
// m_driving marks calls made by the host, so that the window events they cause are not sent back,
// and m_shutDown bars calls to a tool that has ended. Work that must not run inside a paint or a
// tool handler is put off with zero timers.
Q_LOGGING_CATEGORY(lcReports, "termix.reports")

namespace termix::host {

namespace {
constexpr int kMaxRecent = 8;
constexpr int kReportsMinimumHeight = 36;
const QString kToolId = QStringLiteral("termix");

// Page ids, dictionary entries and error texts are placed in rich text; escaped, a "<" in them
// shows as a character instead of starting a tag.
QString escaped(const QString& s) { return s.toHtmlEscaped(); }
}  // namespace

MainWindow::MainWindow(ToolLibrary& library, bool interactive) : m_library(library), m_interactive(interactive) {
    setWindowTitle(QStringLiteral("Termix"));
    setObjectName(QStringLiteral("TermixHost"));
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MDIClient"));
    m_mdi->setBackground(QColor(0x5b, 0x6b, 0x80));
    // A main window made small scrolls the lesson instead of clipping it.
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);
    m_reports = new QPlainTextEdit(this);
    m_reports->setReadOnly(true);
    m_reports->setMinimumHeight(kReportsMinimumHeight);  // the pane can be dragged down to a few lines
    m_reportsDock = new QDockWidget(tr("Reports"), this);
    // saveState and restoreState know a dock by its object name, so changing it would lose the
    // stored layout.
    m_reportsDock->setObjectName(QStringLiteral("reports"));
    m_reportsDock->setWidget(m_reports);
    m_reportsDock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                               QDockWidget::DockWidgetFloatable);
    addDockWidget(Qt::BottomDockWidgetArea, m_reportsDock);
    buildMenus();
    statusBar()->showMessage(tr("Ready"));
    resize(1100, 720);
    // Runs after the dock is added and the default size is set: restoreState can only place docks
    // that exist, and with nothing stored yet the empty arrays leave 1100 by 720 in force.
    if (m_interactive) {
        QSettings settings;
        restoreGeometry(settings.value(QStringLiteral("geometry")).toByteArray());
        restoreState(settings.value(QStringLiteral("windowState")).toByteArray());
    }
    // Wakes a tool that was put to sleep by minimising, when its sub-window becomes active again.
    // The flag is cleared before show(), so an activation caused by that call does not show the
    // tool twice. The window passed in can be null, when no sub-window is active.
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) {
        if (m_interactive && w && w == m_toolWindow && m_toolHidden && m_session && !m_shutDown) {
            m_toolHidden = false;
            m_session->show();
        }
    });
    // The folders of hosts that died go beside the start, not before the first frame: listing a
    // crowded temporary folder takes milliseconds. Last, so that nothing after it can throw.
    try {
        // The lambda captures nothing, so the thread shares no member with the window. The
        // destructor must join it, since destroying a joinable std::thread ends the program.
        m_sweep = std::thread([] { removeStaleTempFolders(tempBase()); });
    } catch (const std::system_error&) {  // no thread: now, then
        removeStaleTempFolders(tempBase());
    }
}

MainWindow::~MainWindow() {
    if (m_sweep.joinable()) m_sweep.join();
    afterFirstFrame();  // a run that ended before its first frame still records the lesson
    // Done in the body, while the document area and the manager still exist for a tool that calls
    // back during its shutdown.
    closeTool();
    // The document area, its sub-windows and the application outlive this body: their signals and
    // events must not reach a half-destroyed window.
    qApp->removeEventFilter(this);
    disconnect(m_mdi, nullptr, this, nullptr);
    for (QMdiSubWindow* w : m_mdi->subWindowList()) {
        disconnect(w, nullptr, this, nullptr);
        w->removeEventFilter(this);
    }
}

void MainWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(tr("&Lesson"));
    file->addAction(tr("&Open Lesson Folder..."), QKeySequence::Open, this, &MainWindow::chooseLesson);
    m_recentMenu = file->addMenu(tr("&Recent Lessons"));
    // check and play never show the menu: they need not read the settings for it.
    if (m_interactive) rebuildRecentMenu();
    else m_recentMenu->setEnabled(false);
    file->addSeparator();
    file->addAction(tr("&Quit"), QKeySequence::Quit, this, &QWidget::close);
    QMenu* view = menuBar()->addMenu(tr("&View"));
    // The dock's own action keeps its check mark right however the pane is opened or closed,
    // including when report() shows it.
    QAction* reports = m_reportsDock->toggleViewAction();
    reports->setText(tr("&Reports Panel"));
    view->addAction(reports);
    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->addAction(tr("&About Termix"), this, [this] {
        QMessageBox::about(this, tr("About Termix"),
                           tr("<h3>Termix %1</h3><p>A word-study tool for language learners: hear, read and "
                              "speak the phrases of a lesson.</p><p>Component: %2</p>")
                               .arg(QApplication::applicationVersion(), escaped(m_library.path())));
    });
}

void MainWindow::chooseLesson() {
    const QString dir = QFileDialog::getExistingDirectory(this, tr("Open Lesson Folder"),
                                                          m_lesson ? m_lesson->path() : QString());
    // A cancelled dialog gives an empty path; returning here keeps the current lesson running,
    // since openLesson closes it first of all.
    if (dir.isEmpty()) return;
    QString error;
    if (!openLesson(dir, &error)) QMessageBox::warning(this, tr("Termix"), error);
}

void MainWindow::addRecent(const QString& path) {
    QSettings settings;
    QStringList recent = settings.value(QStringLiteral("recentLessons")).toStringList();
    // Removing the path first moves a reopened lesson to the top instead of listing it twice. With
    // eight other paths stored, a new one makes nine and the loop below drops the oldest.
    recent.removeAll(path);
    recent.prepend(path);
    while (recent.size() > kMaxRecent) recent.removeLast();
    // The write has to precede the rebuild, which reads the list back from the settings.
    settings.setValue(QStringLiteral("recentLessons"), recent);
    rebuildRecentMenu();
}

// Reached from the first paint, the two-second timer, closeEvent and the destructor. Whichever
// comes first takes the path and empties the member, so the later ones find nothing to do.
void MainWindow::afterFirstFrame() {
    if (m_pendingRecent.isEmpty()) return;
    addRecent(std::exchange(m_pendingRecent, QString()));
}

void MainWindow::rebuildRecentMenu() {
    m_recentMenu->clear();
    const QStringList recent = QSettings().value(QStringLiteral("recentLessons")).toStringList();
    for (const QString& path : recent) {
        // The path is captured by value because the list it comes from is gone by the time an
        // entry is picked.
        m_recentMenu->addAction(path, this, [this, path] {
            QString error;
            if (!openLesson(path, &error)) QMessageBox::warning(this, tr("Termix"), error);
        });
    }
    m_recentMenu->setEnabled(!recent.isEmpty());
}

// The pointer is kept as well as passed on, so that openLesson can hand it to each new manager and
// session. The window does not delete the writer.
void MainWindow::setTrace(TraceWriter* trace) {
    m_trace = trace;
    if (m_manager) m_manager->setTrace(trace);
    if (m_session) m_session->setTrace(trace);
}

// The old tool and its pages are closed before anything new is made. When the tool cannot be
// created, the result is false with no session, while m_lesson and the manager already belong to
// the new folder. A failed Init still returns true and only shows a status message.
bool MainWindow::openLesson(const QString& path, QString* error) {
    closeTool();
    for (auto& doc : m_documents) {
        // The pointer is null for a page the learner has already closed, since these windows
        // delete themselves on closing.
        if (doc) doc->close();
    }
    m_documents.clear();
    m_resourcePages.clear();
    m_reportsShownForLesson = false;
    m_lesson = std::make_unique<LessonFolder>(path);
    // Registered here, not when the window is made: the host makes it while the library still loads.
    // The tool finds the document area by class "MDIClient" and an empty title among our children.
    if (!m_handle) {
        m_handle = m_library.registerWindow(this, QStringLiteral("TermixHost"));
        m_library.registerWindow(m_mdi, QStringLiteral("MDIClient"));
    }
    // The tool reads lesson files, and its own takes in the temporary folder: nothing else.
    m_library.setLessonFolders({m_lesson->path(), m_temp.path()});
    m_manager = HostManager::create(*m_lesson, m_temp, kToolId, *this);
    m_manager->setTrace(m_trace);
    ComPtr<IToolTalk> tool = m_library.createTool(error);
    if (!tool) return false;
    m_session = std::make_unique<ToolSession>(tool);
    m_session->setTrace(m_trace);
    // Cleared only once a session exists: from here closeTool owes the tool a shutdown call, and
    // the window handlers may reach it.
    m_shutDown = false;
    setWindowTitle(tr("%1 – Termix").arg(m_lesson->name()));
    statusBar()->showMessage(tr("Lesson %1 opened.").arg(m_lesson->name()));
    if (!m_interactive) return true;
    m_pendingRecent = m_lesson->path();
    // Without a tool window there is no first frame to wait for.
    QTimer::singleShot(2000, this, [this] { afterFirstFrame(); });
    // Covers Init and Startup, during which the tool may move or resize its own window. The search
    // sits between them: after Init, which may create the window, and before Startup, so that the
    // filters are in place for the first paint.
    m_driving = true;
    const bool initialised = m_session->init(m_manager.get(), kToolId, m_handle);
    findToolWindow();
    m_session->startup();
    m_driving = false;
    if (!initialised) statusBar()->showMessage(tr("The lesson could not be initialised; see the reports."));
    // Runs with m_driving cleared, so the resulting move event is passed on and the tool learns
    // its position.
    moveToolToSubWindow();
    return true;
}

// Takes the first sub-window that is not one of the host's pages as the tool's. This relies on
// showDocument entering each page it creates in m_documents. With no match m_toolWindow stays null
// and no filter is installed.
void MainWindow::findToolWindow() {
    for (QMdiSubWindow* w : m_mdi->subWindowList()) {
        bool isDocument = false;
        for (const auto& doc : m_documents) isDocument = isDocument || doc == w;
        if (!isDocument) {
            m_toolWindow = w;
            break;
        }
    }
    m_toolPainted = false;
    if (!m_toolWindow) return;
    m_toolWindow->installEventFilter(this);
    // The tool's widgets may cover its frameless sub-window whole: any of them painting counts.
    qApp->installEventFilter(this);
    // Only a change of the minimised bit counts: normal to minimised hides the tool, minimised to
    // normal or maximised shows it, and normal to maximised does neither.
    connect(m_toolWindow, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates before, Qt::WindowStates now) {
                if (!m_interactive || m_driving || !m_session || m_shutDown) return;
                if ((now & Qt::WindowMinimized) && !(before & Qt::WindowMinimized)) {
                    m_toolHidden = true;
                    m_session->hide();
                } else if (!(now & Qt::WindowMinimized) && (before & Qt::WindowMinimized)) {
                    m_toolHidden = false;
                    m_session->show();
                }
            });
}

void MainWindow::moveToolToSubWindow() {
    // The sub-window's frame is ours; the tool keeps its client size, we keep its place.
    if (m_toolWindow) m_toolWindow->move(8, 8);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && !m_toolPainted && m_toolWindow && watched->isWidgetType() &&
        (watched == m_toolWindow || m_toolWindow->isAncestorOf(static_cast<QWidget*>(watched)))) {
        // While both filters are installed, a paint of the tool window itself comes through here
        // twice; the flag makes the first one count and the second pass by.
        m_toolPainted = true;
        // Ends the filtering of the whole application's events. The filter on the tool window
        // itself stays and serves the moves and resizes below.
        qApp->removeEventFilter(this);
        // The tool's own widgets paint after its frame, in the same pass: report once it is over.
        QTimer::singleShot(0, this, [this] {
            afterFirstFrame();
            emit toolFirstFrame();
        });
    }
    // Moves made by the host's own calls are skipped, or the tool's answer to move() would come
    // back as another move. A minimised window is skipped because its size is not the tool's
    // working size.
    if (watched == m_toolWindow && m_interactive && !m_driving && m_session && !m_shutDown &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize) && !m_toolWindow->isMinimized()) {
        QWidget* content = m_toolWindow->widget();
        if (content) {
            // There are 1440 twips to an inch, so at 96 dots an inch a pixel is 15 twips: content
            // 400 pixels wide is reported as 6000. A resolution of zero or less is taken as 96.
            const float twips = 1440.0f / float(logicalDpiX() > 0 ? logicalDpiX() : 96);
            // Measured from the content, not the sub-window, so the width of the frame is part of
            // the offset.
            const QPoint at = content->mapTo(m_mdi->viewport(), QPoint(0, 0));
            m_driving = true;
            m_session->move({at.x() * twips, at.y() * twips, content->width() * twips, content->height() * twips});
            m_driving = false;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::toolShown() const { return m_toolWindow && m_toolWindow->isVisible(); }

// Can be called repeatedly: without a session it returns at once. A tool that reported its own
// closing through toolClosed is only released, not shut down again.
void MainWindow::closeTool() {
    if (!m_session) return;
    if (!m_shutDown) {
        // Set before the call, so that anything the tool triggers while shutting down already
        // finds it ended.
        m_shutDown = true;
        m_driving = true;
        m_session->shutdown();
        m_driving = false;
    }
    m_session->release();
    m_session.reset();
    m_toolWindow = nullptr;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    afterFirstFrame();
    // A scripted run leaves the learner's stored layout untouched.
    if (m_interactive) {
        QSettings settings;
        settings.setValue(QStringLiteral("geometry"), saveGeometry());
        settings.setValue(QStringLiteral("windowState"), saveState());
    }
    closeTool();
    event->accept();
}

void MainWindow::appendReport(const QString& text) {
    // A lesson's text can be any length; the pane and the log quote a bounded part of it.
    const QString line = quotedLine(text, 4 * files::kMaxQuotedChars);
    m_reportLines.append(line);
    m_reports->appendPlainText(line);
    // The text goes in as an argument, so a percent sign in it is not read as a format.
    qCInfo(lcReports, "%s", qPrintable(line));
}

void MainWindow::report(int code, const QString& text) {
    ++m_reportCount;
    // Kept as sent, at full length; only the displayed and logged line is shortened.
    m_sentReports.emplace_back(code, text);
    // For code 5 alone the text is looked up among the lesson's setting values, so that the line
    // can name the key; other codes pass an empty key.
    appendReport(reportLine(code, text, code == 5 && m_lesson ? m_lesson->keyWithValue(text) : QString()));
    // The pane comes up for a lesson's first report only: a learner who closed it keeps it closed.
    if (m_interactive && !m_reportsShownForLesson) {
        m_reportsShownForLesson = true;
        m_reportsDock->show();
    }
}

// Adds a line but does not raise the report count or bring up the pane.
void MainWindow::warning(const QString& text) { appendReport(QStringLiteral("warning: ") + text); }

// Gives the caller something to show in each case: the loaded page, a note with the reason when a
// listed page fails to load (also logged as a warning), or a note that there is no page.
QString MainWindow::pageHtml(const QString& id) {
    const QString page = m_lesson ? m_lesson->hostPage(id) : QString();
    if (!page.isEmpty()) {
        QString why;
        if (const auto html = loadHostPage(m_lesson->path(), page, &why)) return *html;
        warning(QStringLiteral("host page %1: %2, not shown").arg(page, why));
        return tr("<p>The page for %1 cannot be shown (%2).</p>").arg(escaped(id), escaped(why));
    }
    return tr("<p>No page for %1.</p>").arg(escaped(id.isEmpty() ? tr("this topic") : id));
}

// Names are matched in lower case, so "Help" and "HELP" share one window. With openIt false it
// only refreshes a window that is already open, and does not make it active.
void MainWindow::showDocument(const QString& name, const QString& html, const QString& source, bool openIt) {
    const QString key = name.toLower();
    QPointer<QMdiSubWindow> window = m_documents.value(key);
    if (!window && !openIt) return;  // update: only what is open
    // Closed pages leave null entries in the map, so the limit counts live windows: five entries
    // with two closed make three. Refreshing an open page is not limited.
    const auto shown = std::count_if(m_documents.cbegin(), m_documents.cend(), [](const auto& w) { return !w.isNull(); });
    if (!window && shown >= files::kMaxHostDocuments) {
        warning(QStringLiteral("%1 not opened: %2 host pages are open already").arg(name).arg(files::kMaxHostDocuments));
        return;
    }
    if (!window) {
        // Text built by the host, such as dictionary entries, comes with an empty source, and its
        // browser is then given no lesson folder.
        auto* browser = new HostPageBrowser(source.isEmpty() || !m_lesson ? QString() : m_lesson->path(), source);
        browser->setRefusedLinkHandler([this, name](const QString& link, const QString& why) {
            warning(QStringLiteral("%1: the link %2 is not opened: %3").arg(name, link, why));
        });
        window = m_mdi->addSubWindow(browser);
        window->setWindowTitle(name);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->resize(380, 320);
        // Pages start 12 pixels right of the tool and step down 28 for each name in the map,
        // closed ones included: with two names there, the next page is at 8 + 56 = 64.
        const int left = m_toolWindow ? m_toolWindow->geometry().right() + 12 : 20;
        window->move(left, 8 + 28 * int(m_documents.size()));
        m_documents.insert(key, window);
    }
    // Only this method fills m_documents, so the widget is the browser made above; another kind of
    // window in the map would make this pointer null.
    auto* browser = qobject_cast<QTextBrowser*>(window->widget());
    browser->setHtml(html);
    window->show();
    if (openIt) m_mdi->setActiveSubWindow(window);
}

void MainWindow::closeDocument(const QString& name) {
    // Taking the entry out, rather than just closing the window, also frees its step in the
    // placement. An unknown name yields a null pointer and nothing happens.
    if (QPointer<QMdiSubWindow> window = m_documents.take(name.toLower())) window->close();
}

// Close ends the page, Open creates or refreshes it, and any other action refreshes it only if it
// is open.
void MainWindow::launchTool(const QString& name, int action, const std::optional<QString>& argument) {
    if (action == static_cast<int>(ToolAction::Close)) {
        closeDocument(name);
        return;
    }
    const bool openIt = action == static_cast<int>(ToolAction::Open);
    const QString arg = argument.value_or(QString());
    // Remembered for toolbarCommand, even when the page is not open. A missing or empty argument
    // leaves the earlier id in place.
    if (!arg.isEmpty()) m_resourcePages.insert(name.toLower(), arg);
    if (name.compare(QLatin1String("Dictionary"), Qt::CaseInsensitive) == 0) {
        const QList<DictionaryEntry> found = m_lesson ? lookUp(m_lesson->dictionaryFile(), arg) : QList<DictionaryEntry>();
        QString html;
        for (const DictionaryEntry& e : found)
            html += tr("<h2>%1</h2><p>%2</p>").arg(escaped(e.word), escaped(e.entry));
        if (found.isEmpty()) html = tr("<p>The dictionary has no entry for “%1”.</p>").arg(escaped(arg));
        showDocument(name, html, {}, openIt);
        return;
    }
    showDocument(name, pageHtml(arg), m_lesson ? m_lesson->path() + QStringLiteral("/host") : QString(), openIt);
}

void MainWindow::navigate(const QString& name) {
    // The press arrives inside the tool's own handler, which has wound the tool down and left it
    // waiting to be started: answer once that handler has returned, always.
    const int step = navigationStep(name);
    // Blanks around the name and its case are ignored, so " back " counts, but only when
    // navigationStep found no direction in it.
    const bool back = step == 0 && name.trimmed().compare(QLatin1String("Back"), Qt::CaseInsensitive) == 0;
    const QString next = step != 0 && m_lesson ? neighbourLesson(m_lesson->path(), step) : QString();
    // Used only for comparison, never followed, as the session may be gone when the timer fires.
    ToolSession* pressed = m_session.get();
    QTimer::singleShot(0, this, [this, pressed, step, back, next, name] {
        if (pressed != m_session.get()) return;  // another lesson was opened meanwhile
        if (back && m_interactive) {
            const QString course = m_lesson ? QFileInfo(m_lesson->path()).absolutePath() : QString();
            const QString chosen = QFileDialog::getExistingDirectory(this, tr("Open Lesson Folder"), course);
            // The dialog runs its own event loop, in which another lesson may have been opened;
            // the choice then no longer applies.
            if (pressed != m_session.get()) return;
            if (!chosen.isEmpty()) {
                QString error;
                if (!openLesson(chosen, &error)) QMessageBox::warning(this, tr("Termix"), error);
                return;
            }
            restartTool(tr("No lesson chosen: the lesson starts again."));
            return;
        }
        if (back) {
            restartTool(tr("Back to the course: choose a lesson with Lesson > Open Lesson Folder. The lesson starts again."));
            return;
        }
        if (step == 0) {
            restartTool(tr("Navigation “%1” leads nowhere here: the lesson starts again.").arg(name));
            return;
        }
        if (next.isEmpty()) {
            restartTool(step > 0 ? tr("There is no next lesson in this course: the lesson starts again.")
                                 : tr("There is no previous lesson in this course: the lesson starts again."));
            return;
        }
        if (!m_interactive) {
            restartTool(tr("A scripted run stays on its lesson (the %1 lesson is %2): the lesson starts again.")
                            .arg(step > 0 ? tr("next") : tr("previous"), next));
            return;
        }
        QString error;
        if (!openLesson(next, &error)) QMessageBox::warning(this, tr("Termix"), error);
    });
}

// The reason is shown even when there is no live tool to restart. Clearing m_toolHidden afterwards
// keeps the next activation from showing the tool a second time.
void MainWindow::restartTool(const QString& why) {
    statusBar()->showMessage(why);
    if (!m_session || m_shutDown) return;
    m_driving = true;
    m_session->show();
    m_driving = false;
    m_toolHidden = false;
}

void MainWindow::toolbarCommand(const QString& name) {
    // A rule may have named the page for this button (resopen/resupdate); else the lesson's page of
    // that name.
    QString id = m_resourcePages.value(name.toLower());
    // The remembered argument need not be a page id, as for a dictionary word, so it is used only
    // if the lesson has a page under it.
    if (id.isEmpty() || !m_lesson || m_lesson->hostPage(id).isEmpty()) id = m_lesson ? m_lesson->pageForCommand(name) : QString();
    if (id.isEmpty()) {
        statusBar()->showMessage(tr("Toolbar: %1 (the lesson has no page for it)").arg(name));
        return;
    }
    // m_lesson is set here: without a lesson the id was made empty above and the method has
    // returned.
    showDocument(name, pageHtml(id), m_lesson->path() + QStringLiteral("/host"), true);
    statusBar()->showMessage(tr("Toolbar: %1").arg(name));
}

void MainWindow::toolClosed() {
    // The session itself is kept until closeTool releases it.
    m_shutDown = true;  // the tool has closed itself: no second Shutdown, no restart
    statusBar()->showMessage(tr("The lesson was closed."));
}

}  // namespace termix::host
