// The real Qt audio path on a private PulseAudio server: player to sink, virtual microphone to recogniser.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <numbers>
#include <string>
#include <vector>

#include <execinfo.h>
#include <sys/types.h>
#include <unistd.h>

#include "audio/audio_device.h"
#include "language_models.h"
#include "speechrec/create_recognizer.h"

using namespace termix;

namespace {

// ---- The private sound server ----------------------------------------------------------------

// Everything the server and its clients write lives in this folder; set before any Qt Multimedia
// object exists, because Qt's PulseAudio engine connects once, to the server the environment names.
std::string g_runtimeDir;
std::string g_skipReason;  // why the server is not there, for the skip message
bool g_serverTried = false;
bool g_serverUp = false;
pid_t g_serverPid = 0;
QProcess* g_latencyKeeper = nullptr;

void prepareEnvironment() {
    char templ[] = "/tmp/termix-pulse-XXXXXX";
    if (!mkdtemp(templ)) {
        g_skipReason = "cannot create a private runtime folder";
        return;
    }
    g_runtimeDir = templ;
    const std::string pulse = g_runtimeDir + "/pulse";
    setenv("XDG_RUNTIME_DIR", g_runtimeDir.c_str(), 1);
    setenv("PULSE_RUNTIME_PATH", pulse.c_str(), 1);
    setenv("PULSE_STATE_PATH", (g_runtimeDir + "/state").c_str(), 1);
    // Clients (Qt, pactl, parec) go to this server only, never to a desktop's one or an autospawned one.
    setenv("PULSE_SERVER", ("unix:" + pulse + "/native").c_str(), 1);
    setenv("PULSE_COOKIE", (g_runtimeDir + "/cookie").c_str(), 1);
    // The test is of the system devices: no device choice from the caller's environment.
    unsetenv("TERMIX_AUDIO");
}

bool haveTool(const char* name) { return !QStandardPaths::findExecutable(name).isEmpty(); }

int run(const QString& program, const QStringList& args, int timeoutMs = 5000) {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(1000);
        return -1;
    }
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QString serverLog() {
    QFile f(QString::fromStdString(g_runtimeDir + "/pulse.log"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll().right(2000)) : QString();
}

// Starts the server once per process: a null sink, and a virtual microphone that hears the sink.
void startServer() {
    if (g_serverTried) return;
    g_serverTried = true;
    if (g_runtimeDir.empty()) return;
    for (const char* tool : {"pulseaudio", "pactl"}) {
        if (!haveTool(tool)) {
            g_skipReason = std::string(tool) + " is not installed";
            return;
        }
    }
    const QString dir = QString::fromStdString(g_runtimeDir);
    QProcess daemon;
    // The daemon keeps its standard streams; they must not be a pipe a test runner waits on.
    daemon.setStandardOutputFile(QProcess::nullDevice());
    daemon.setStandardErrorFile(dir + "/pulse.stderr");
    daemon.start("pulseaudio",
                 {"-n", "--daemonize=yes", "--exit-idle-time=-1", "--system=no", "--log-target=file:" + dir + "/pulse.log",
                  "-L", "module-null-sink sink_name=tsink",
                  // The socket is inside the private 0700 folder, so no cookie is needed to guard it.
                  "-L", "module-native-protocol-unix auth-anonymous=1 auth-cookie-enabled=0",
                  "-L", "module-virtual-source source_name=tmic master=tsink.monitor"});
    if (!daemon.waitForFinished(10000) || daemon.exitCode() != 0) {
        daemon.kill();
        g_skipReason = "pulseaudio did not start: " + serverLog().toStdString();
        return;
    }
    QFile pidFile(dir + "/pulse/pid");
    if (pidFile.open(QIODevice::ReadOnly)) g_serverPid = static_cast<pid_t>(pidFile.readAll().trimmed().toLongLong());
    QDeadlineTimer deadline(5000);
    bool answered = false;
    while (!(answered = run("pactl", {"info"}, 2000) == 0) && !deadline.hasExpired()) usleep(50 * 1000);
    if (!answered) {
        g_skipReason = "the private pulseaudio server does not answer pactl info: " + serverLog().toStdString();
        return;
    }
    if (run("pactl", {"set-default-sink", "tsink"}) != 0 || run("pactl", {"set-default-source", "tmic"}) != 0) {
        g_skipReason = "cannot set the default sink and source of the private server";
        return;
    }
    // With no stream asking for low latency the null sink renders 2-second blocks, and a stream that
    // arrives waits out the block under way (up to 2 s of silence). A reader of the monitor asking
    // for 20 ms keeps the blocks short for the whole run; once the block under way has passed, the
    // sink's latency is that small.
    if (!haveTool("parec")) {
        g_skipReason = "parec is not installed";
        return;
    }
    g_latencyKeeper = new QProcess;
    g_latencyKeeper->setStandardOutputFile(QProcess::nullDevice());
    g_latencyKeeper->setStandardErrorFile(QProcess::nullDevice());
    g_latencyKeeper->start("parec", {"-d", "tsink.monitor", "--raw", "--latency-msec=20"});
    if (!g_latencyKeeper->waitForStarted(3000)) {
        g_skipReason = "parec does not start";
        return;
    }
    const QRegularExpression latencyLine(R"(^\s*Latency: (\d+) usec)", QRegularExpression::MultilineOption);
    bool shortBlocks = false;
    QDeadlineTimer blockDeadline(4000);
    while (!shortBlocks && !blockDeadline.hasExpired()) {
        QProcess list;
        list.start("pactl", {"list", "sinks"});
        list.waitForFinished(2000);
        const auto match = latencyLine.match(QString::fromUtf8(list.readAllStandardOutput()));
        shortBlocks = match.hasMatch() && match.captured(1).toLongLong() < 50000;
        if (!shortBlocks) usleep(50 * 1000);
    }
    if (!shortBlocks) {
        g_skipReason = "the null sink does not come down to a short latency";
        return;
    }
    g_serverUp = true;
}

// A daemon that has exited may stay a zombie until its adoptive parent reaps it: that counts as gone.
bool processAlive(pid_t pid) {
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close >= 0 && close + 2 < text.size() && text[close + 2] != 'Z';
}

void stopServer() {
    if (g_latencyKeeper) {
        g_latencyKeeper->kill();
        g_latencyKeeper->waitForFinished(2000);
        delete g_latencyKeeper;
        g_latencyKeeper = nullptr;
    }
    if (g_serverTried && !g_runtimeDir.empty()) run("pulseaudio", {"--kill"}, 3000);
    // The pid the server wrote is the one this process started; make sure it is gone.
    if (g_serverPid > 0) {
        for (int i = 0; i < 40 && processAlive(g_serverPid); ++i) usleep(50 * 1000);
        if (processAlive(g_serverPid)) kill(g_serverPid, SIGKILL);
    }
    if (!g_runtimeDir.empty()) QDir(QString::fromStdString(g_runtimeDir)).removeRecursively();
}

// ---- Warnings of the audio layer ---------------------------------------------------------------

std::mutex g_messagesMutex;
std::vector<std::string> g_messages;
QtMessageHandler g_previousHandler = nullptr;

void recordMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    {
        std::lock_guard lock(g_messagesMutex);
        g_messages.push_back(text.toStdString());
    }
    if (g_previousHandler) g_previousHandler(type, context, text);
}

// The audio layer says so when it falls back to the silent null device.
bool fellBackToNull() {
    std::lock_guard lock(g_messagesMutex);
    for (const auto& m : g_messages)
        if (m.find("no sound server reachable") != std::string::npos ||
            m.find("no microphone reachable") != std::string::npos)
            return true;
    return false;
}

// ---- Helpers -----------------------------------------------------------------------------------

bool processUntil(const std::function<bool()>& done, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

void pause(int ms) {
    processUntil([] { return false; }, ms);
}

audio::Pcm tone(double frequency, double seconds) {
    audio::Pcm pcm{16000, 1, {}};
    const auto frames = static_cast<std::size_t>(pcm.sampleRate * seconds);
    for (std::size_t f = 0; f < frames; ++f)
        pcm.samples.push_back(
            static_cast<int16_t>(12000.0 * std::sin(2.0 * std::numbers::pi * frequency * double(f) / pcm.sampleRate)));
    return pcm;
}

// What a capture holds: how long it is loud, how loud, and how often it crosses zero while loud.
struct Analysis {
    double loudSeconds = 0;
    double rms = 0;
    double crossingsPerSecond = 0;
};

Analysis analyse(const std::vector<int16_t>& s, int rate) {
    constexpr int kBlock = 160;  // 10 ms
    Analysis a;
    std::size_t first = s.size(), last = 0, loudBlocks = 0;
    double energy = 0;
    std::size_t loudSamples = 0;
    for (std::size_t b = 0; b + kBlock <= s.size(); b += kBlock) {
        double e = 0;
        for (std::size_t i = b; i < b + kBlock; ++i) e += double(s[i]) * s[i];
        if (std::sqrt(e / kBlock) > 1000.0) {
            ++loudBlocks;
            energy += e;
            loudSamples += kBlock;
            first = std::min(first, b);
            last = b + kBlock;
        }
    }
    if (loudBlocks == 0) return a;
    a.loudSeconds = double(loudBlocks * kBlock) / rate;
    a.rms = std::sqrt(energy / double(loudSamples));
    std::size_t crossings = 0;
    for (std::size_t i = first + 1; i < last; ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) ++crossings;
    a.crossingsPerSecond = double(crossings) / (double(last - first) / rate);
    return a;
}

// A WAV of the text spoken by espeak-ng (its own rate; the player converts); empty on failure.
std::string spoken(const QString& text, const QString& path) {
    return QProcess::execute("espeak-ng", {"-v", "en-us", "-s", "160", "-w", path, text}) == 0 && QFile::exists(path)
               ? path.toStdString()
               : std::string();
}

class PulseDeviceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { startServer(); }
    void SetUp() override {
        if (!g_serverUp) GTEST_SKIP() << "no private PulseAudio server: " << g_skipReason;
        audio::setDeviceChoice({audio::DeviceChoice::Kind::Default, {}});
        folder = QString::fromStdString(g_runtimeDir) + "/files";
        QDir().mkpath(folder);
    }
    // What a Player made of a file, heard on the sink's monitor the way a loudspeaker would be, at
    // 16 kHz mono: the recording, the finishing reason, and how long the playback lasted.
    struct Heard {
        std::vector<int16_t> samples;
        int reason = -1;
        qint64 playMs = 0;
    };
    Heard playHeard(const QString& wav) {
        Heard heard;
        QProcess capture;
        capture.start("parec", {"-d", "tsink.monitor", "--raw", "--format=s16le", "--rate=16000", "--channels=1",
                                "--latency-msec=20"});
        EXPECT_TRUE(capture.waitForStarted(3000));
        pause(300);  // the recording stream connects before the sound begins
        EXPECT_EQ(capture.state(), QProcess::Running) << capture.readAllStandardError().toStdString();
        if (capture.state() != QProcess::Running) {
            ADD_FAILURE() << "parec is not recording";
            return heard;
        }
        audio::Player player;
        player.onFinished = [&](int reason) { heard.reason = reason; };
        QElapsedTimer clock;
        clock.start();
        player.play(wav.toStdString());
        EXPECT_TRUE(player.isPlaying());
        const bool finished = processUntil([&] { return heard.reason >= 0; }, 4000);
        heard.playMs = clock.elapsed();
        pause(300);  // the tail of the sound passes the monitor
        capture.terminate();
        EXPECT_TRUE(capture.waitForFinished(3000));
        const QByteArray raw = capture.readAllStandardOutput();
        heard.samples.resize(static_cast<std::size_t>(raw.size()) / 2);
        std::memcpy(heard.samples.data(), raw.constData(), heard.samples.size() * 2);
        if (!finished) ADD_FAILURE() << "the playback did not finish";
        return heard;
    }

    QString folder;
};

}  // namespace

TEST_F(PulseDeviceTest, WhatThePlayerPlaysReachesTheSink) {
    const QString wav = folder + "/tone.wav";
    ASSERT_TRUE(audio::writeWav(wav.toStdString(), tone(440.0, 1.0)));
    const Heard heard = playHeard(wav);
    if (HasFailure()) return;  // the recording or the playback failed: said above
    // Ended by the sink, after the sound was heard, not by the give-up timer of a stalled sink.
    EXPECT_GE(heard.playMs, 950);
    EXPECT_LT(heard.playMs, 1600);
    EXPECT_FALSE(fellBackToNull()) << "the player did not reach the server";
    EXPECT_EQ(heard.reason, audio::Player::kCompleted);
    ASSERT_GT(heard.samples.size(), 16000u) << "the monitor recorded less than a second";
    const Analysis a = analyse(heard.samples, 16000);
    std::printf("captured %.2f s: loud %.3f s, RMS %.0f, %.0f zero crossings/s\n", double(heard.samples.size()) / 16000,
                a.loudSeconds, a.rms, a.crossingsPerSecond);
    // The whole tone arrives: about a second, as loud as written (12000 peak, RMS about 8500), at 440 Hz.
    // Its tail too: a playback that ends while the server still buffers the last 75 ms cuts them.
    EXPECT_GE(a.loudSeconds, 0.965);
    EXPECT_LE(a.loudSeconds, 1.05);
    EXPECT_GT(a.rms, 4000.0);
    EXPECT_NEAR(a.crossingsPerSecond, 880.0, 60.0);
}

TEST_F(PulseDeviceTest, ASoundShorterThanTheSinkBufferIsHeardAndEndsWhenPlayed) {
    // 80 ms: all of it goes into the sink with the first write.
    const QString wav = folder + "/short.wav";
    ASSERT_TRUE(audio::writeWav(wav.toStdString(), tone(440.0, 0.08)));
    const Heard heard = playHeard(wav);
    if (HasFailure()) return;  // the recording or the playback failed: said above
    EXPECT_EQ(heard.reason, audio::Player::kCompleted);
    EXPECT_GE(heard.playMs, 70);
    EXPECT_LT(heard.playMs, 700);  // not the give-up time of a sink that never reports (1.5 s more)
    EXPECT_GE(analyse(heard.samples, 16000).loudSeconds, 0.06);
}

// The server goes away in the middle of a play list: each later sound finds a device that fails to
// start (or none) and still ends, after its length, so that the list goes on. Without the player's
// guard against its released sink this crashed at the second sound.
// Disabled: depending on timing (often under the sanitizers on two cores), Qt 6.4's PulseAudio backend
// waits for ever inside QAudioSink for the dead server, so the verdict flips between runs. Run it by
// hand with --gtest_also_run_disabled_tests.
TEST_F(PulseDeviceTest, DISABLED_APlayListGoesOnWhenTheServerIsKilled) {
    audio::Player player;
    std::vector<int> finished;
    player.onFinished = [&](int reason) { finished.push_back(reason); };
    player.play(tone(440.0, 0.3));
    ASSERT_TRUE(processUntil([&] { return finished.size() == 1; }, 4000));
    if (g_serverPid > 0) kill(g_serverPid, SIGKILL);
    for (int i = 0; i < 40 && processAlive(g_serverPid); ++i) usleep(50 * 1000);
    for (std::size_t n = 2; n <= 4; ++n) {
        player.play(tone(440.0, 0.2));
        ASSERT_TRUE(processUntil([&] { return finished.size() == n; }, 6000)) << "sound " << n << " never ended";
    }
    EXPECT_EQ(finished, (std::vector<int>{audio::Player::kCompleted, audio::Player::kCompleted,
                                          audio::Player::kCompleted, audio::Player::kCompleted}));
}

TEST_F(PulseDeviceTest, WhatTheMicrophoneHearsReachesTheRecogniser) {
    if (!speechrec::findModel("en-us")) GTEST_SKIP() << "no en-us PocketSphinx model";
    if (!haveTool("espeak-ng")) GTEST_SKIP() << "espeak-ng is not installed";
    const std::string speech = spoken("good morning", folder + "/good_morning.wav");
    ASSERT_FALSE(speech.empty());
    const QString phrases = folder + "/phrases.txt";
    {
        QFile f(phrases);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("# greetings\ngood morning\n");
    }

    std::vector<std::string> events;
    int reason = -1;
    std::vector<std::pair<int, std::u16string>> results;
    auto control = qt::createKestoRecoX(nullptr);
    KestoRecoXEvents e;
    e.SpeechStarted = [&](int32_t) { events.push_back("SpeechStarted"); };
    e.RecordingFinished = [&](int32_t, int32_t r) {
        events.push_back("RecordingFinished");
        reason = r;
    };
    e.RecognitionResult = [&](int32_t status, const std::u16string& phrase) {
        events.push_back("RecognitionResult");
        results.emplace_back(status, phrase);
    };
    control->bindEvents(e);
    control->setUtteranceTimeout(0.6f);
    control->setAbsoluteTimeout(8);
    ASSERT_TRUE(control->ConnectEngine(u"en-US", 1));
    ASSERT_TRUE(control->LoadPhraseList(phrases.toStdU16String()));
    control->ActivatePhrase(u"good morning");
    ASSERT_TRUE(control->IsPhraseActive(u"good morning"));
    const QString take = folder + "/take.wav";
    ASSERT_TRUE(control->StartRecord(take.toStdU16String(), 1));

    pause(500);  // the microphone hears some quiet before the speech
    audio::Player loudspeaker;  // into the sink, whose monitor the virtual microphone hears
    int played = -1;
    loudspeaker.onFinished = [&](int r) { played = r; };
    loudspeaker.play(speech);
    ASSERT_TRUE(processUntil([&] { return !results.empty(); }, 10000)) << "no recognition result";
    processUntil([&] { return played >= 0; }, 2000);

    EXPECT_FALSE(fellBackToNull()) << "the recorder or player did not reach the server";
    EXPECT_EQ(played, audio::Player::kCompleted);
    EXPECT_EQ(events, (std::vector<std::string>{"SpeechStarted", "RecordingFinished", "RecognitionResult"}));
    EXPECT_NE(reason, 3) << "no utterance was kept";
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], (std::pair<int, std::u16string>{1, u"good morning"}));
    // The kept utterance is in the file, about as long as the speech.
    const auto kept = audio::readSoundFile(take.toStdString());
    ASSERT_TRUE(kept);
    EXPECT_GT(kept->seconds(), 0.5);
    EXPECT_LT(kept->seconds(), 4.0);
}

namespace {

// A crash seen twice on a loaded machine and never made to happen again: the crashing thread's
// stack goes to the test's output, where a core may not be kept. (The sanitiser build reports
// crashes itself.)
#if !defined(__SANITIZE_ADDRESS__)
void reportCrash(int sig) {
    static const char head[] = "pulse device tests: fatal signal; the crashing thread's stack:\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, head, sizeof head - 1);
    void* frames[64];
    backtrace_symbols_fd(frames, backtrace(frames, 64), STDERR_FILENO);
    if (g_serverPid > 0) kill(g_serverPid, SIGTERM);  // the daemon would outlive the process
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}
#endif

void reportCrashes() {
#if !defined(__SANITIZE_ADDRESS__)
    void* warm[1];
    backtrace(warm, 1);  // loads the unwinder now, not inside the handler
    for (int sig : {SIGSEGV, SIGBUS, SIGILL, SIGFPE}) std::signal(sig, reportCrash);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    reportCrashes();
    prepareEnvironment();
    g_previousHandler = qInstallMessageHandler(recordMessage);
    int rc = 0;
    {
        QCoreApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        rc = RUN_ALL_TESTS();
        stopServer();  // the keeper process is a QObject: gone before the application
    }
    // Qt's audio threads may still warn of the server they lost; the messages' globals are
    // destroyed after main returns.
    qInstallMessageHandler(g_previousHandler);
    return rc;
}
