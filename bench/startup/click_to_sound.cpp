// Time from a play request to its first sample at the sink, for the player and for paplay, in
// turns: click_to_sound TRIALS. Run against a private PulseAudio server (bench/startup/pulse_server.sh);
// the sink's monitor is read with parec, and every time is that of the first loud sample read,
// less the samples that followed it in the same read. The monitor's own latency is in both figures.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <spawn.h>
#include <string>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#include <thread>
#include <vector>

#include "audio/audio_device.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRate = 16000;
constexpr int kLoud = 3000;

// Reads the monitor continuously; armed, it notes the time of the first loud sample.
class Monitor {
public:
    Monitor() {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        char* args[] = {const_cast<char*>("parec"), const_cast<char*>("-d"), const_cast<char*>("tsink.monitor"),
                        const_cast<char*>("--raw"), const_cast<char*>("--format=s16le"),
                        const_cast<char*>("--rate=16000"), const_cast<char*>("--channels=1"),
                        const_cast<char*>("--latency-msec=1"), nullptr};
        const bool started = posix_spawnp(&m_pid, "parec", &actions, nullptr, args, environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (!started) {
            close(fds[0]);
            return;
        }
        m_pipe = fdopen(fds[0], "r");
        if (m_pipe) m_thread = std::thread([this] { read(); });
    }
    ~Monitor() {
        m_stop = true;
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);  // ends the blocking read
            waitpid(m_pid, nullptr, 0);
        }
        if (m_thread.joinable()) m_thread.join();
        if (m_pipe) fclose(m_pipe);
    }
    bool ok() const { return m_pipe != nullptr; }
    void arm() {
        m_heard = Clock::time_point{};
        m_armed = true;
    }
    // Milliseconds from t0 to the first loud sample, or a negative number when none came in time.
    double waitFrom(Clock::time_point t0, int timeoutMs) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (m_armed && Clock::now() < deadline) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (m_armed) return -1;
        return std::chrono::duration<double, std::milli>(m_heard.load() - t0).count();
    }

private:
    void read() {
        std::vector<int16_t> chunk(160);
        while (!m_stop) {
            const std::size_t n = std::fread(chunk.data(), 2, chunk.size(), m_pipe);
            const auto at = Clock::now();
            if (n == 0) return;
            if (!m_armed) continue;
            for (std::size_t i = 0; i < n; ++i)
                if (std::abs(int(chunk[i])) > kLoud) {
                    const auto after = std::chrono::microseconds((long long)(n - i) * 1000000 / kRate);
                    m_heard = at - after;
                    m_armed = false;
                    break;
                }
        }
    }
    pid_t m_pid = 0;
    FILE* m_pipe = nullptr;
    std::thread m_thread;
    std::atomic<bool> m_stop{false}, m_armed{false};
    std::atomic<Clock::time_point> m_heard{};
};

termix::audio::Pcm tone() {
    termix::audio::Pcm pcm{kRate, 1, {}};
    for (int i = 0; i < kRate / 4; ++i)
        pcm.samples.push_back(int16_t(12000 * std::sin(2 * std::numbers::pi * 440.0 * i / kRate)));
    return pcm;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int trials = argc > 1 ? std::atoi(argv[1]) : 20;
    termix::audio::setDeviceChoice({termix::audio::DeviceChoice::Kind::Default, {}});
    const std::string wav = std::string(std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "/tmp") +
                            "/click_to_sound.wav";
    if (!termix::audio::writeWav(wav, tone())) return 1;
    Monitor monitor;
    if (!monitor.ok()) return 1;
    termix::audio::Player player;
    bool finished = false;
    player.onFinished = [&](int) { finished = true; };
    auto settle = [](int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    };
    // The first stream of the process pays for the connection to the server: not a click's figure.
    player.play(wav);
    settle(600);
    std::vector<double> termix, paplay;
    for (int i = 0; i < trials; ++i) {
        finished = false;
        monitor.arm();
        auto t0 = Clock::now();
        player.play(wav);
        termix.push_back(monitor.waitFrom(t0, 2000));
        settle(450);
        monitor.arm();
        t0 = Clock::now();
        pid_t pid = 0;
        char* args[] = {const_cast<char*>("paplay"), const_cast<char*>(wav.c_str()), nullptr};
        if (posix_spawnp(&pid, "paplay", nullptr, nullptr, args, environ) != 0) return 1;
        paplay.push_back(monitor.waitFrom(t0, 2000));
        waitpid(pid, nullptr, 0);
        settle(200);
    }
    auto list = [](const std::vector<double>& v) {
        std::string s;
        for (double x : v) s += (s.empty() ? "" : ", ") + std::to_string(x);
        return s;
    };
    std::printf("{\"trials\": %d, \"termix_ms_median\": %.2f, \"paplay_ms_median\": %.2f,\n"
                " \"termix_ms\": [%s],\n \"paplay_ms\": [%s]}\n",
                trials, median(termix), median(paplay), list(termix).c_str(), list(paplay).c_str());
    return 0;
}
