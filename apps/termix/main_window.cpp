// The host's main window.
#include "main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFile>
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

#include "course.h"
#include "dictionary.h"
#include "host/tool_action.h"
#include "host_page.h"
#include "report_meaning.h"
#include "text_file.h"

Q_LOGGING_CATEGORY(lcReports, "termix.reports")

namespace termix::host {

namespace {
constexpr int kMaxRecent = 8;
const QString kToolId = QStringLiteral("termix");

QString escaped(const QString& s) { return s.toHtmlEscaped(); }
}  // namespace

MainWindow::MainWindow(ToolLibrary& library, bool interactive) : m_library(library), m_interactive(interactive) {
    setWindowTitle(QStringLiteral("Termix"));
    setObjectName(QStringLiteral("TermixHost"));
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MDIClient"));
    m_mdi->setBackground(QColor(0x5b, 0x6b, 0x80));
    setCentralWidget(m_mdi);
    m_reports = new QPlainTextEdit(this);
    m_reports->setReadOnly(true);
    m_reportsDock = new QDockWidget(tr("Reports"), this);
    m_reportsDock->setObjectName(QStringLiteral("reports"));
    m_reportsDock->setWidget(m_reports);
    addDockWidget(Qt::BottomDockWidgetArea, m_reportsDock);
    buildMenus();
    statusBar()->showMessage(tr("Ready"));
    resize(1100, 720);
    if (m_interactive) {
        QSettings settings;
        restoreGeometry(settings.value(QStringLiteral("geometry")).toByteArray());
        restoreState(settings.value(QStringLiteral("windowState")).toByteArray());
    }
    // The tool finds the document area by class "MDIClient" and an empty title among our children.
    m_handle = m_library.registerWindow(this, QStringLiteral("TermixHost"));
    m_library.registerWindow(m_mdi, QStringLiteral("MDIClient"));
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) {
        if (m_interactive && w && w == m_toolWindow && m_toolHidden && m_session && !m_shutDown) {
            m_toolHidden = false;
            m_session->show();
        }
    });
}

MainWindow::~MainWindow() {
    closeTool();
    // The document area outlives this object's members (QWidget deletes it later) and still signals
    // sub-window changes while it goes: nothing of ours may run by then.
    for (QMdiSubWindow* w : m_mdi->subWindowList()) {
        w->removeEventFilter(this);
        w->disconnect(this);
    }
    m_mdi->disconnect(this);
}

void MainWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(tr("&Lesson"));
    file->addAction(tr("&Open Lesson Folder..."), QKeySequence::Open, this, &MainWindow::chooseLesson);
    m_recentMenu = file->addMenu(tr("&Recent Lessons"));
    rebuildRecentMenu();
    file->addSeparator();
    file->addAction(tr("&Quit"), QKeySequence::Quit, this, &QWidget::close);
    QMenu* view = menuBar()->addMenu(tr("&View"));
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
    if (dir.isEmpty()) return;
    QString error;
    if (!openLesson(dir, &error)) QMessageBox::warning(this, tr("Termix"), error);
}

void MainWindow::addRecent(const QString& path) {
    QSettings settings;
    QStringList recent = settings.value(QStringLiteral("recentLessons")).toStringList();
    recent.removeAll(path);
    recent.prepend(path);
    while (recent.size() > kMaxRecent) recent.removeLast();
    settings.setValue(QStringLiteral("recentLessons"), recent);
    rebuildRecentMenu();
}

void MainWindow::rebuildRecentMenu() {
    m_recentMenu->clear();
    const QStringList recent = QSettings().value(QStringLiteral("recentLessons")).toStringList();
    for (const QString& path : recent) {
        m_recentMenu->addAction(path, this, [this, path] {
            QString error;
            if (!openLesson(path, &error)) QMessageBox::warning(this, tr("Termix"), error);
        });
    }
    m_recentMenu->setEnabled(!recent.isEmpty());
}

void MainWindow::setTrace(TraceWriter* trace) {
    m_trace = trace;
    if (m_manager) m_manager->setTrace(trace);
    if (m_session) m_session->setTrace(trace);
}

bool MainWindow::openLesson(const QString& path, QString* error) {
    closeTool();
    for (auto& doc : m_documents) {
        if (doc) doc->close();
    }
    m_documents.clear();
    m_lesson = std::make_unique<LessonFolder>(path);
    // The tool reads lesson files, and its own takes in the temporary folder: nothing else.
    m_library.setLessonFolders({m_lesson->path(), m_temp.path()});
    m_manager = HostManager::create(*m_lesson, m_temp, kToolId, *this);
    m_manager->setTrace(m_trace);
    ComPtr<IToolTalk> tool = m_library.createTool(error);
    if (!tool) return false;
    m_session = std::make_unique<ToolSession>(tool);
    m_session->setTrace(m_trace);
    m_shutDown = false;
    setWindowTitle(tr("%1 – Termix").arg(m_lesson->name()));
    if (!m_interactive) return true;
    addRecent(m_lesson->path());
    m_driving = true;
    const bool initialised = m_session->init(m_manager.get(), kToolId, m_handle);
    findToolWindow();
    m_session->startup();
    m_driving = false;
    if (!initialised) statusBar()->showMessage(tr("The lesson could not be initialised; see the reports."));
    moveToolToSubWindow();
    return true;
}

void MainWindow::findToolWindow() {
    for (QMdiSubWindow* w : m_mdi->subWindowList()) {
        bool isDocument = false;
        for (const auto& doc : m_documents) isDocument = isDocument || doc == w;
        if (!isDocument) {
            m_toolWindow = w;
            break;
        }
    }
    if (!m_toolWindow) return;
    m_toolWindow->installEventFilter(this);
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
    if (watched == m_toolWindow && m_interactive && !m_driving && m_session && !m_shutDown &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize) && !m_toolWindow->isMinimized()) {
        QWidget* content = m_toolWindow->widget();
        if (content) {
            const float twips = 1440.0f / float(logicalDpiX() > 0 ? logicalDpiX() : 96);
            const QPoint at = content->mapTo(m_mdi->viewport(), QPoint(0, 0));
            m_driving = true;
            m_session->move({at.x() * twips, at.y() * twips, content->width() * twips, content->height() * twips});
            m_driving = false;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::toolShown() const { return m_toolWindow && m_toolWindow->isVisible(); }

void MainWindow::closeTool() {
    if (!m_session) return;
    if (!m_shutDown) {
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
    qCInfo(lcReports, "%s", qPrintable(line));
}

void MainWindow::report(int code, const QString& text) {
    ++m_reportCount;
    appendReport(reportLine(code, text));
    if (m_interactive) m_reportsDock->show();
}

void MainWindow::warning(const QString& text) { appendReport(QStringLiteral("warning: ") + text); }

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

void MainWindow::showDocument(const QString& name, const QString& html, const QString& source, bool openIt) {
    const QString key = name.toLower();
    QPointer<QMdiSubWindow> window = m_documents.value(key);
    if (!window && !openIt) return;  // update: only what is open
    const auto shown = std::count_if(m_documents.cbegin(), m_documents.cend(), [](const auto& w) { return !w.isNull(); });
    if (!window && shown >= files::kMaxHostDocuments) {
        warning(QStringLiteral("%1 not opened: %2 host pages are open already").arg(name).arg(files::kMaxHostDocuments));
        return;
    }
    if (!window) {
        auto* browser = new HostPageBrowser(source.isEmpty() || !m_lesson ? QString() : m_lesson->path(), source);
        window = m_mdi->addSubWindow(browser);
        window->setWindowTitle(name);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->resize(380, 320);
        const int left = m_toolWindow ? m_toolWindow->geometry().right() + 12 : 20;
        window->move(left, 8 + 28 * int(m_documents.size()));
        m_documents.insert(key, window);
    }
    auto* browser = qobject_cast<QTextBrowser*>(window->widget());
    browser->setHtml(html);
    window->show();
    if (openIt) m_mdi->setActiveSubWindow(window);
}

void MainWindow::closeDocument(const QString& name) {
    if (QPointer<QMdiSubWindow> window = m_documents.take(name.toLower())) window->close();
}

void MainWindow::launchTool(const QString& name, int action, const std::optional<QString>& argument) {
    if (action == static_cast<int>(ToolAction::Close)) {
        closeDocument(name);
        return;
    }
    const bool openIt = action == static_cast<int>(ToolAction::Open);
    const QString arg = argument.value_or(QString());
    if (name.compare(QLatin1String("Dictionary"), Qt::CaseInsensitive) == 0) {
        const auto entry = m_lesson ? lookUpWord(m_lesson->dictionaryFile(), arg) : std::nullopt;
        const QString html = entry ? tr("<h2>%1</h2><p>%2</p>").arg(escaped(arg), escaped(*entry))
                                   : tr("<p>The dictionary has no entry for “%1”.</p>").arg(escaped(arg));
        showDocument(name, html, {}, openIt);
        return;
    }
    showDocument(name, pageHtml(arg), m_lesson ? m_lesson->path() + QStringLiteral("/host") : QString(), openIt);
}

void MainWindow::navigate(const QString& name) {
    const int step = navigationStep(name);
    if (step == 0) {
        if (name.trimmed().compare(QLatin1String("Back"), Qt::CaseInsensitive) == 0 && m_lesson)
            statusBar()->showMessage(tr("Back to the course: choose a lesson with Lesson > Open Lesson Folder."));
        else
            statusBar()->showMessage(tr("Navigation: %1").arg(name));
        return;
    }
    const QString next = m_lesson ? neighbourLesson(m_lesson->path(), step) : QString();
    if (next.isEmpty()) {
        statusBar()->showMessage(step > 0 ? tr("There is no next lesson in this course.")
                                          : tr("There is no previous lesson in this course."));
        return;
    }
    if (!m_interactive) {
        statusBar()->showMessage(tr("Next lesson: %1").arg(next));
        return;
    }
    // The press arrives inside the tool's own handler: change lessons once it has returned.
    QTimer::singleShot(0, this, [this, next] {
        QString error;
        if (!openLesson(next, &error)) QMessageBox::warning(this, tr("Termix"), error);
    });
}

void MainWindow::toolbarCommand(const QString& name) { statusBar()->showMessage(tr("Toolbar: %1").arg(name)); }

void MainWindow::toolClosed() { statusBar()->showMessage(tr("The lesson was closed.")); }

}  // namespace termix::host
