// The host's main window over the real tool: every navigation answered, toolbar pages, a small
// window, a lesson whose window picture is missing, the folders of hosts that died.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <functional>

#include "learner_input.h"
#include "main_window.h"
#include "temp_root.h"
#include "tool_library.h"

using namespace termix::host;

namespace {

const QString kSample = QStringLiteral(TERMIX_SOURCE_DIR "/lessons/sample");
const QString kShort = QStringLiteral(TERMIX_SOURCE_DIR "/tests/e2e/host/lessons/short");

// Waits by running the event loop, because a plain sleep would hold up the timers and repaints the
// condition depends on. `ms` is only an upper bound. `done` is called again for the result, so it
// must bear repeated calls, and a condition met by the last events still counts.
bool processUntil(const std::function<bool()>& done, int ms = 8000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

class HostWindowTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite, and needs the QApplication that main has made
    // by then.
    static void SetUpTestSuite() {
        QString error;
        ASSERT_TRUE(library().load(QCoreApplication::applicationDirPath(), &error)) << error.toStdString();
    }
    // Built at the first call and kept until the program ends, so one loaded library serves all
    // the tests and outlives their windows.
    static ToolLibrary& library() {
        static ToolLibrary lib;
        return lib;
    }

    // Returns once the list can be used, so a test can press buttons straight away. A failed
    // ASSERT_TRUE leaves only this helper; the calling test goes on.
    void open(const QString& lesson) {
        m_window = std::make_unique<MainWindow>(library(), true);
        m_window->show();
        QString error;
        ASSERT_TRUE(m_window->openLesson(lesson, &error)) << error.toStdString();
        m_learner = std::make_unique<LearnerInput>(m_window.get());
        ASSERT_TRUE(processUntil([&] { return listUsable(); })) << "the lesson never became usable";
    }
    // Looks the control up at each call, so that a wait across a restart doesn't hold on to an old
    // pointer. It needs `m_learner`, so open() must have run.
    QWidget* list() const { return m_learner->control(QStringLiteral("RivetList")); }
    bool listUsable() const { return list() && list()->isVisible() && list()->isEnabled(); }
    QString status() const { return m_window->statusBar()->currentMessage(); }

    // Declared before the learner, which is built on this window: members are destroyed in reverse
    // order, so the learner goes first.
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<LearnerInput> m_learner;
};

TEST_F(HostWindowTest, ANavigationPressWithNowhereToGoStartsTheLessonAgain) {
    open(kSample);  // the only lesson of its course
    for (const char* button : {"Previous", "Next"}) {
        ASSERT_TRUE(m_learner->press(QStringLiteral("nav"), QString::fromLatin1(button)));
        EXPECT_TRUE(processUntil([&] { return status().contains(QStringLiteral("starts again")); })) << button;
        EXPECT_TRUE(processUntil([&] { return listUsable(); })) << button << ": the lesson stays dead";
        // Without this, the message left by Previous would satisfy the wait for Next at once.
        m_window->statusBar()->clearMessage();
    }
    // Back asks for a lesson; cancelling the dialog starts this one again.
    QTimer::singleShot(300, [] {
        // The timer is set before the press because a modal dialog runs its own event loop, where
        // the timer can still fire and close it. If no dialog is open, nothing is closed, and the
        // wait for the message fails.
        if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
    });
    ASSERT_TRUE(m_learner->press(QStringLiteral("nav"), QStringLiteral("Back")));
    EXPECT_TRUE(processUntil([&] { return status().contains(QStringLiteral("No lesson chosen")); })) << status().toStdString();
    EXPECT_TRUE(processUntil([&] { return listUsable(); }));
}

TEST_F(HostWindowTest, AToolbarCommandOpensTheLessonsPageOfThatName) {
    open(kSample);
    ASSERT_TRUE(m_learner->press(QStringLiteral("toolbar"), QStringLiteral("Glossary")));
    QTextBrowser* page = nullptr;
    // The result is dropped because `page` itself tells the outcome. A window with the right title
    // but another kind of widget leaves it null, and the wait goes on.
    processUntil([&] {
        for (QMdiSubWindow* w : m_window->findChild<QMdiArea*>(QStringLiteral("MDIClient"))->subWindowList())
            if (w->windowTitle() == QLatin1String("Glossary")) page = qobject_cast<QTextBrowser*>(w->widget());
        return page != nullptr;
    });
    ASSERT_NE(page, nullptr) << "no Glossary page; status: " << status().toStdString();
    QFile file(kSample + QStringLiteral("/host/glossary01.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file goes through a second browser so that both sides are plain text made from HTML in
    // the same way; the raw file would differ by its tags.
    QTextBrowser expected;
    expected.setHtml(QString::fromUtf8(file.readAll()));
    EXPECT_EQ(page->toPlainText(), expected.toPlainText());
}

TEST_F(HostWindowTest, ASmallWindowScrollsTheLessonAndTheReportsPaneCanGo) {
    open(kSample);
    m_window->resize(320, 240);
    auto* area = m_window->findChild<QMdiArea*>(QStringLiteral("MDIClient"));
    // A maximum above 0 means that part of the lesson lies outside the view in that direction.
    EXPECT_TRUE(processUntil([&] { return area->horizontalScrollBar()->maximum() > 0 && area->verticalScrollBar()->maximum() > 0; }));
    auto* reports = m_window->findChild<QDockWidget*>(QStringLiteral("reports"));
    ASSERT_NE(reports, nullptr);
    // Makes the window large again, so that the pane's height is set by the request below and not
    // by a lack of room.
    m_window->resize(900, 600);
    reports->show();
    // The 30 pixels are a request that the layout may round up to the pane's minimum, hence the
    // check for 80 at most.
    m_window->resizeDocks({reports}, {30}, Qt::Vertical);
    EXPECT_TRUE(processUntil([&] { return reports->height() <= 80; })) << reports->height();
    EXPECT_TRUE(reports->features() & QDockWidget::DockWidgetClosable);
    reports->close();
    EXPECT_TRUE(processUntil([&] { return !reports->isVisible(); }));
}

TEST_F(HostWindowTest, WithoutItsWindowPictureTheListStaysReadable) {
    QTemporaryDir dir;
    const QString lesson = dir.filePath(QStringLiteral("nopicture"));
    ASSERT_TRUE(QDir().mkpath(lesson));
    for (const QString& sub : {QStringLiteral("audio"), QStringLiteral("tool"), QStringLiteral("interface")}) {
        QDir().mkpath(lesson + QLatin1Char('/') + sub);
        for (const QString& f : QDir(kShort + QLatin1Char('/') + sub).entryList(QDir::Files))
            QFile::copy(kShort + QLatin1Char('/') + sub + QLatin1Char('/') + f, lesson + QLatin1Char('/') + sub + QLatin1Char('/') + f);
    }
    QFile::copy(kShort + QStringLiteral("/rules.txt"), lesson + QStringLiteral("/rules.txt"));
    // The settings are written anew instead of copied, so that lines can be added after the
    // original ones.
    QFile settings(lesson + QStringLiteral("/settings.txt"));
    QFile original(kShort + QStringLiteral("/settings.txt"));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly) && settings.open(QIODevice::WriteOnly));
    // The colour has blue first, so it is rgb(240,240,224), a grey value of about 237. A list
    // drawn on it is far from the limit of 60 used below.
    settings.write(original.readAll() + "PICTURE=missing.bmp\nBACKCOLOR=&HE0F0F0\n");
    // Must come before open(), so that the added lines are on disk when the host reads the file.
    settings.close();

    open(lesson);
    EXPECT_TRUE(m_window->reportLines().join(QLatin1Char('\n')).contains(QStringLiteral("missing.bmp")));
    const QImage shot = list()->grab().toImage();
    // Counts the pixels with a grey value below 60; each comparison adds 0 or 1. Fewer than a
    // fifth may be dark, so an empty picture fails too, as 0 is not less than 0.
    int dark = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) dark += qGray(shot.pixel(x, y)) < 60;
    // Text covers a small part; a pane cut from a missing picture was black all over.
    EXPECT_LT(dark, shot.width() * shot.height() / 5);
}

}  // namespace

// The variables are set before the QApplication is made, since Qt chooses its platform plugin at
// that point. The tests register themselves before main starts, so the one below this function
// runs too.
int main(int argc, char** argv) {
    // This build's library, silent instant audio, and private settings and class files.
    setenv("TERMIX_LIBRARY", TERMIX_LIBRARY_PATH, 1);
    setenv("TERMIX_AUDIO", "null:instant", 1);
    // Declared before `app`, so the folder is removed only after the application is gone.
    QTemporaryDir home;
    setenv("XDG_CONFIG_HOME", qPrintable(home.filePath(QStringLiteral("config"))), 1);
    setenv("XDG_DATA_HOME", qPrintable(home.filePath(QStringLiteral("data"))), 1);
    // The final 0 keeps a value that is already set, so the tests can be run on a real display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("termix-test"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// A host that died left its temporary folder behind: the next host removes it as it starts, on a
// thread of its own.
TEST_F(HostWindowTest, TheFoldersOfHostsThatDiedGoAsTheNextStarts) {
    const QString stale = tempBase() + QStringLiteral("/termix-dead02");
    ASSERT_TRUE(QDir().mkpath(stale));
    {
        // The inner block closes the file, which puts the note on disk before the window starts.
        QFile note(stale + QStringLiteral("/.owner"));
        ASSERT_TRUE(note.open(QIODevice::WriteOnly));
        note.write("999999999 1\n");  // no process has this ID
    }
    {
        // Uses a window of its own and opens no lesson: starting the host must be enough to remove
        // the folder.
        MainWindow window(library(), false);
        EXPECT_TRUE(processUntil([&] { return !QDir(stale).exists(); })) << "the stale folder stays";
    }
    // Checks once more after the window is destroyed, so a folder that came back as it closed
    // would be noticed.
    EXPECT_FALSE(QDir(stale).exists());
}
