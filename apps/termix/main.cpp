// termix: the desktop host of the Termix word-study tool, with headless check and scripted play modes.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <clocale>
#include <future>
#include <memory>
#include <thread>

#include <fontconfig/fontconfig.h>

#include "learner_input.h"
#include "lint/lint.h"
#include "lint/lint_lesson.h"
#include "lint/tool_reports.h"
#include "new_lesson.h"
#include "main_window.h"
#include "report_meaning.h"
#include "script.h"
#include "script_runner.h"
#include "tool_library.h"
#include "unpainted.h"

using namespace termix::host;

namespace {

// These values are the process's exit status, so scripts that call the program depend on them.
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitNoLibrary = 3;

// The mode word, read before the application exists: the headless modes need their platform first.
QString modeOf(int argc, char** argv) {
    // Finds the first word that is neither an option nor the value of one. For "--audio null check
    // L" it sees --audio, steps over null and returns "check". An option written with an equals
    // sign is a single word and needs no extra step. A new option that takes a value has to be
    // added to the list below, or its value would be taken for the mode.
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] != '-') return QString::fromLocal8Bit(argv[i]);
        if (!std::strcmp(argv[i], "--script") || !std::strcmp(argv[i], "--trace") || !std::strcmp(argv[i], "--audio") ||
            !std::strcmp(argv[i], "--screenshot") || !std::strcmp(argv[i], "--from") || !std::strcmp(argv[i], "--lang"))
            ++i;  // skip the option's value
    }
    return QStringLiteral("run");
}

// Compares every argument without parsing, because the answer is needed before the application
// object and the parser exist.
bool asksForHelpOrVersion(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (!std::strcmp(a, "--help") || !std::strcmp(a, "-h") || !std::strcmp(a, "--version") || !std::strcmp(a, "-v"))
            return true;
    }
    return false;
}

// The loop stops one word before the end, so argv[i + 1] stays in range and an option given last,
// without its value, yields a null string. If the option is repeated, the first one counts.
QString optionValue(int argc, char** argv, const char* name) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], name)) return QString::fromLocal8Bit(argv[i + 1]);
    }
    return {};
}

// Needs the application object, since applicationDirPath() depends on it. The installed copy,
// found relative to the program's own folder, wins when it holds a rules.txt; otherwise the copy
// in the source tree is used, so a build that was not installed has a sample too.
QString sampleLesson() {
    const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/../" TERMIX_INSTALL_DATADIR "/termix/lessons/sample");
    if (QFileInfo(installed + QStringLiteral("/rules.txt")).isFile()) return QDir::cleanPath(installed);
    return QStringLiteral(TERMIX_SOURCE_DIR "/lessons/sample");
}

// The context handed to the library's call sink as a bare pointer. It lives on the stack of
// runPlay, which therefore has to remove the sink before it returns.
struct CallTrace {
    TraceWriter* trace = nullptr;
    bool controls = false;  // every control call; else the controls' events only
};

// The cast relies on runPlay registering this function together with a CallTrace. The trace
// pointer is used without a test, because the sink is installed only when there is a trace.
void forwardCall(const termix::recording::Call* call, void* context) {
    const auto* to = static_cast<const CallTrace*>(context);
    if (to->controls || call->kind == termix::recording::Call::Kind::Event) to->trace->write(controlCall(*call));
}

// Loading libtermix.so and what it links takes some milliseconds: it is started before the
// application exists, on a thread of its own, and finished once the application is made.
std::future<QString> startLoading(ToolLibrary& library) {
    // The thread works on the caller's library through a reference, so the library has to outlive
    // the future. Nothing else may touch it until get() has returned. An empty string means
    // success.
    return std::async(std::launch::async, [&library] {
        QString error;
        // The program's folder, as QCoreApplication::applicationDirPath() gives it on Linux.
        library.load(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath(), &error);
        return error;
    });
}

// Fontconfig's configuration and font list take some 2 ms to read, and the window's first text waits
// for them: they are read on a thread of their own beside QApplication, joined before the window is
// made (two threads that both start fontconfig would each read it all). It must also end before
// QApplication does, on every way out: the application's end frees fontconfig's configuration, and
// one freed while the thread still builds it is lost.
std::jthread startFonts() {
    return std::jthread([] { FcInit(); });
}

// The checker's read of a lesson and its findings.
struct LintRun {
    // Held by pointer so that the lesson can be moved out of the checker's thread along with its
    // findings. The tool's reports are placed with its help later.
    std::unique_ptr<const LintLesson> lesson;
    Findings findings;
};

// The checker only reads files: it runs beside the library's loading, on a thread made before that
// loading begins (made while the loader maps the library, a thread waited milliseconds for its stack).
// It starts once lesson is set; a broken promise ends it with no findings.
std::future<LintRun> startLint(std::future<QString> lesson) {
    return std::async(std::launch::async, [lesson = std::move(lesson)]() mutable {
        QString path;
        try {
            path = lesson.get();
        } catch (const std::future_error&) {
            return LintRun{};
        }
        auto read = std::make_unique<const LintLesson>(path);
        Findings findings = lintLesson(*read);
        return LintRun{std::move(read), std::move(findings)};
    });
}

bool loadLibrary(ToolLibrary& library, std::future<QString>& loading) {
    const QString error = loading.get();
    if (!error.isEmpty()) {
        std::fprintf(stderr, "termix: %s\n", qPrintable(error));
        return false;
    }
    library.registerIfMissing();
    return true;
}

// Waits in the event loop, without polling, for the tool's first frame (at most 10 s), and then
// until at least settleMs have passed since the call.
void waitForFirstFrame(MainWindow& window, int settleMs) {
    QElapsedTimer since;
    since.start();
    // This case has to return before the loop: quit() called ahead of exec() is not remembered,
    // and the loop would then run until the timer ends it.
    if (window.toolPainted() && settleMs <= 0) return;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The settling time counts from the call and not from the frame. With settleMs 1500 and a
    // frame after 400 ms, 1100 ms are left and the timer is started again for those, which
    // replaces the 10 s limit. With settleMs 0 nothing is left and the loop ends at once.
    auto painted = [&] {
        const qint64 left = settleMs - since.elapsed();
        if (left <= 0) loop.quit();
        else timer.start(int(left));
    };
    QObject::connect(&window, &MainWindow::toolFirstFrame, &loop, painted);
    timer.start(10000);
    // A frame painted before the connection was made sends no further signal, so the waiting time
    // is set here instead.
    if (window.toolPainted()) painted();
    loop.exec();
}

// The checker's findings and the tool's own reports of one headless start, one finding a line.
// linted is the checker's run, started beside the library's loading: it only reads files.
// window: the headless host window, made while the library loaded.
int runCheck(ToolLibrary* library, MainWindow& window, const QString& lesson, std::future<LintRun> linted, bool strict,
             bool json) {
    Findings findings;
    if (library) {
        const Unpainted unpainted;
        window.show();
        QString error;
        if (window.openLesson(lesson, &error)) {
            ToolSession& s = *window.session();
            const bool initialised = s.init(window.manager(), QStringLiteral("termix"), window.windowHandle());
            s.startup();  // shows the tool itself when the rules load
            QCoreApplication::processEvents();
            window.closeTool();
            LintRun run = linted.get();
            findings = std::move(run.findings);
            addToolReports(*run.lesson, window.reports(), findings);
            checkRecogniser(*run.lesson, findings, library->speechProblem());
            const Where whole{QStringLiteral("settings.txt"), 0};
            if (!initialised && !findings.hasErrorAt(whole)) findings.error(whole, QStringLiteral("the tool's Init returned False"));
        } else {
            findings = linted.get().findings;
            findings.warning({QStringLiteral("settings.txt"), 0}, QStringLiteral("the tool could not be created (%1); only the files were checked").arg(error));
        }
    } else {
        findings = linted.get().findings;
        findings.warning({QStringLiteral("settings.txt"), 0}, QStringLiteral("the tool library could not be loaded; only the files were checked"));
    }
    for (const Finding& f : findings.sorted()) std::printf("%s\n", qPrintable(json ? findingJson(f) : findingText(f)));
    std::fprintf(json ? stderr : stdout, "%s\n", qPrintable(findingSummary(findings)));
    return findings.errors() > 0 || (strict && findings.warnings() > 0) ? kExitFailed : 0;
}

// Reads the script and opens the trace before any window is made, so a mistake in either ends the
// run with status 2 without starting the tool. The trace is declared before the window and so is
// destroyed after it, which also covers the early return when the lesson cannot be opened.
int runPlay(ToolLibrary& library, const QString& lesson, const QCommandLineParser& args) {
    const QString scriptPath = args.value(QStringLiteral("script"));
    QFile file(scriptPath);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "termix: cannot read script %s\n", qPrintable(scriptPath));
        return kExitUsage;
    }
    const Script script = parseScript(QString::fromUtf8(file.readAll()));
    if (script.error) {
        std::fprintf(stderr, "%s:%d: %s\n", qPrintable(scriptPath), script.error->line, qPrintable(script.error->reason));
        return kExitUsage;
    }
    std::unique_ptr<TraceWriter> trace;
    if (args.isSet(QStringLiteral("trace"))) {
        trace = std::make_unique<TraceWriter>(args.value(QStringLiteral("trace")));
        if (!trace->isOpen()) {
            std::fprintf(stderr, "termix: cannot write trace: %s\n", qPrintable(trace->errorString()));
            return kExitUsage;
        }
    }
    MainWindow window(library, false);
    window.show();
    window.activateWindow();  // the learner's keys reach the focused control of an active window
    // Set before the lesson is opened: openLesson hands the trace on to the new manager and
    // session, so their first calls are traced too.
    window.setTrace(trace.get());
    QString error;
    if (!window.openLesson(lesson, &error)) {
        std::fprintf(stderr, "termix: %s\n", qPrintable(error));
        return kExitNoLibrary;
    }
    CallTrace callTrace{trace.get(), args.isSet(QStringLiteral("trace-controls"))};
    // Without a trace no sink is installed. A library that refuses the sink costs only the control
    // lines; the script still runs and the rest of the trace is written.
    if (trace && !library.setCallSink(&forwardCall, &callTrace))
        std::fprintf(stderr, "termix: this libtermix.so cannot trace its controls\n");
    LearnerInput learner(&window);
    ScriptContext context;
    // The session and manager exist only after openLesson has succeeded. The tool has been created
    // by then, but neither initialised nor started.
    context.session = window.session();
    context.manager = window.manager();
    context.parentWindow = window.windowHandle();
    context.library = &library;
    context.learner = &learner;
    context.trace = trace.get();
    context.scriptDir = QFileInfo(scriptPath).absoluteDir();
    const bool completed = ScriptRunner(context).run(script);
    // Both are taken off before the locals go out of scope. The window's destructor still shuts
    // the tool down, and with the sink and the trace removed that last part is not traced.
    library.setCallSink(nullptr, nullptr);
    window.setTrace(nullptr);
    // A script that did not run to its end gives status 2, the same as one that could not be read.
    return completed ? 0 : kExitUsage;
}

int runInteractive(MainWindow& window, const QString& lesson, const QCommandLineParser& args) {
    window.show();
    QString error;
    if (!window.openLesson(lesson, &error)) {
        std::fprintf(stderr, "termix: %s\n", qPrintable(error));
        return kExitNoLibrary;
    }
    if (args.isSet(QStringLiteral("screenshot"))) {
        waitForFirstFrame(window, 1500);  // pictures and the first item's sound settle
        const QString shot = args.value(QStringLiteral("screenshot"));
        if (!window.grab().save(shot, "PNG")) std::fprintf(stderr, "termix: cannot save %s\n", qPrintable(shot));
    }
    if (args.isSet(QStringLiteral("quit"))) {
        if (!args.isSet(QStringLiteral("screenshot"))) waitForFirstFrame(window, 0);
        window.close();
        return 0;
    }
    return QApplication::exec();
}

}  // namespace

// The offscreen platform warns about window features it has no use for; a headless run's
// output is for the lesson author, so those lines go.
static QtMessageHandler g_standardHandler = nullptr;

// Drops a message by the start of its text and passes the others to the handler that was installed
// before. If there was none, the message is written to standard error in Qt's own format.
static void quietOffscreenHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support"))) return;
    if (g_standardHandler) {
        g_standardHandler(type, context, message);
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

int main(int argc, char** argv) {
    const QString mode = modeOf(argc, argv);
    if (mode == QLatin1String("check") || mode == QLatin1String("play") || mode == QLatin1String("new")) {
        g_standardHandler = qInstallMessageHandler(quietOffscreenHandler);
        // check and play print every report themselves; the log would say it twice.
        QLoggingCategory::setFilterRules(QStringLiteral("termix.reports.info=false"));
        qputenv("QT_QPA_PLATFORM", "offscreen");
        const QString audio = optionValue(argc, argv, "--audio");
        if (!audio.isEmpty()) qputenv("TERMIX_AUDIO", audio.toLocal8Bit());
        else if (qEnvironmentVariableIsEmpty("TERMIX_AUDIO")) qputenv("TERMIX_AUDIO", "null:instant");
    }
    // Help and version need no screen.
    if (asksForHelpOrVersion(argc, argv) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ToolLibrary library;
    std::future<QString> loading;
    std::future<LintRun> linted;        // declared before its lesson: a return before the lesson is
    std::promise<QString> lessonToLint;  // set breaks the promise first, which ends the checker's thread
    std::jthread fonts;
    // QApplication sets the locale while the library's static initialisers and the speech model's
    // parser may read it on the loading threads; setting it here first, before they exist, leaves
    // QApplication's own call nothing to change.
    std::setlocale(LC_ALL, "");
    const bool opensLesson = mode == QLatin1String("run") || mode == QLatin1String("check") || mode == QLatin1String("play");
    if (opensLesson && !asksForHelpOrVersion(argc, argv)) {
        fonts = startFonts();
        if (mode == QLatin1String("check")) linted = startLint(lessonToLint.get_future());
        loading = startLoading(library);
    }
    QApplication app(argc, argv);
    const auto fontsEndFirst = qScopeGuard([&fonts] {
        if (fonts.joinable()) fonts.join();
    });
    QApplication::setApplicationName(QStringLiteral("termix"));
    QApplication::setOrganizationName(QStringLiteral("Termix"));
    QApplication::setApplicationVersion(QStringLiteral(TERMIX_VERSION));
    // Headless runs show no window frame: reading the icon would only cost their start.
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen") QApplication::setWindowIcon(QIcon(QStringLiteral(":/termix.png")));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Termix word-study host.\n\n"
        "  run [LESSON]   open a lesson folder (the sample lesson when none is given)\n"
        "  check LESSON   list every problem of a lesson, one a line (FILE:LINE: error|warning: message);\n"
        "                 exit 0 when there is no error, 1 when there is, 2 for no lesson or a bad command line\n"
        "  play LESSON    run a script on the lesson headless (see docs/scripting.md)\n"
        "  new LESSON --from WORDS.tsv\n"
        "                 make or update a lesson from a table: phrase, translation, examples (| between),\n"
        "                 audio file, culture tip; missing audio is spoken by espeak-ng"));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("run, check, play or new"));
    parser.addPositionalArgument(QStringLiteral("lesson"), QStringLiteral("the lesson folder"), QStringLiteral("[LESSON]"));
    parser.addOptions({
        {QStringLiteral("script"), QStringLiteral("play: the script to run"), QStringLiteral("FILE")},
        {QStringLiteral("trace"), QStringLiteral("play: write the JSON Lines trace to FILE (- for standard output)"), QStringLiteral("FILE")},
        {QStringLiteral("trace-controls"), QStringLiteral("play: also trace every call on the tool's controls and libraries")},
        {QStringLiteral("audio"), QStringLiteral("check, play: the audio device (null, null:instant, file:PATH, default)"), QStringLiteral("device")},
        {QStringLiteral("screenshot"), QStringLiteral("run: save a PNG of the window once the lesson is shown"), QStringLiteral("FILE")},
        {QStringLiteral("quit"), QStringLiteral("run: quit once the lesson is shown (with --screenshot, after it)")},
        {QStringLiteral("strict"), QStringLiteral("check: warnings fail the check too (exit 1)")},
        {QStringLiteral("json"), QStringLiteral("check: print the findings as JSON Lines")},
        {QStringLiteral("from"), QStringLiteral("new: the table of phrases (tab-separated UTF-8)"), QStringLiteral("WORDS.tsv")},
        {QStringLiteral("lang"), QStringLiteral("new: the lesson's language, for speech (default en-us)"), QStringLiteral("L")},
    });
    if (!parser.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "termix: %s\n", qPrintable(parser.errorText()));
        return kExitUsage;
    }
    if (parser.isSet(helpOption)) parser.showHelp(0);
    if (parser.isSet(versionOption)) parser.showVersion();

    const QStringList positional = parser.positionalArguments();
    QString command = positional.value(0, QStringLiteral("run"));
    QString lesson = positional.value(1);
    if (command != QLatin1String("run") && command != QLatin1String("check") && command != QLatin1String("play") &&
        command != QLatin1String("new")) {
        // "termix LESSON" opens the lesson.
        lesson = command;
        command = QStringLiteral("run");
    }
    if (lesson.isEmpty()) {
        if (command != QLatin1String("run")) {
            std::fprintf(stderr, "termix: %s needs a lesson folder\n", qPrintable(command));
            return kExitUsage;
        }
        lesson = sampleLesson();
    }
    if (command == QLatin1String("play") && !parser.isSet(QStringLiteral("script"))) {
        std::fprintf(stderr, "termix: play needs --script FILE\n");
        return kExitUsage;
    }
    if (command == QLatin1String("new")) {
        if (!parser.isSet(QStringLiteral("from"))) {
            std::fprintf(stderr, "termix: new needs --from WORDS.tsv\n");
            return kExitUsage;
        }
        return makeLesson(lesson, parser.value(QStringLiteral("from")), parser.value(QStringLiteral("lang")), sampleLesson());
    }
    if (command == QLatin1String("check") && !looksLikeLesson(lesson)) {
        std::fprintf(stderr, "termix: no lesson at %s (a lesson folder holds settings.txt and rules.txt)\n", qPrintable(lesson));
        return kExitUsage;
    }
    if (!QFileInfo(lesson).isDir()) std::fprintf(stderr, "termix: warning: %s is not a folder\n", qPrintable(lesson));

    if (!loading.valid()) loading = startLoading(library);  // a lesson named as the command word
    if (fonts.joinable()) fonts.join();
    if (command == QLatin1String("check")) {
        if (!linted.valid()) linted = startLint(lessonToLint.get_future());  // a lesson named as the command word
        lessonToLint.set_value(lesson);
        // The window needs the library only when the lesson opens: it is made while the library loads.
        MainWindow window(library, false);
        const bool loaded = loadLibrary(library, loading);
        return runCheck(loaded ? &library : nullptr, window, lesson, std::move(linted),
                        parser.isSet(QStringLiteral("strict")), parser.isSet(QStringLiteral("json")));
    }
    if (command == QLatin1String("play")) {
        if (!loadLibrary(library, loading)) return kExitNoLibrary;
        return runPlay(library, lesson, parser);
    }
    MainWindow window(library, true);
    if (!loadLibrary(library, loading)) return kExitNoLibrary;
    return runInteractive(window, lesson, parser);
}
