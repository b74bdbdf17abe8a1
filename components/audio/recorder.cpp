// Recorder: 16 kHz mono 16-bit capture from the system's microphone, or the file-fed microphone in real time.
#include <QElapsedTimer>
#include <QTimer>
#include <vector>

#include "audio/audio_device.h"
#include "audio/microphone_feed.h"
#include "audio/sound_server.h"
#include "audio/stream_count.h"
#include "audio/system_devices.h"
#include "platform/event_guard.h"

namespace termix::audio {

namespace {

// Captures 16 kHz mono sound and hands it to the owner's callback, from either a capture opened
// through the system devices or a timer that pulls queued sound in step with a clock. start()
// picks the source, stop() ends whichever runs, and both sources pass their samples through
// deliver(). A null m_source while running means the timer is feeding.
constexpr int kRate = 16000;
constexpr int kChunkMs = 20;
// 16000 * 20 / 1000 = 320 samples; multiplying first keeps the integer division exact.
constexpr std::size_t kChunkSamples = kRate * kChunkMs / 1000;

}  // namespace

struct Recorder::Impl {
    explicit Impl(Recorder& owner) : m_owner(owner) {
        m_timer.setInterval(kChunkMs);
        QObject::connect(&m_timer, &QTimer::timeout, &m_context, [this] { feedFromFile(); });
        if (deviceChoice().kind == DeviceChoice::Kind::Default) preloadSystemDevices();
    }
    ~Impl() { stop(); }

    bool start() {
        if (m_running) return true;
        const bool ok = deviceChoice().kind == DeviceChoice::Kind::Default ? startSource() : true;
        if (!ok) return false;
        // Tests the source, not the device kind: startSource() also succeeds without one when no
        // microphone is reachable, and the timer must then feed.
        if (!m_source) startFeed();
        m_running = true;
        ++m_generation;
        streamStarted();
        return true;
    }

    void stop() {
        if (!m_running) return;
        m_running = false;
        ++m_generation;
        m_timer.stop();
        m_source.reset();
        streamEnded();
    }

    bool m_running = false;

private:
    // The system microphone; with none reachable, the silent file-fed microphone instead.
    bool startSource() {
        const SystemDevices* devices = systemDevices();
        if (!devices) return true;
        QString why;
        bool refused = false;
        m_source = devices->record([this](const int16_t* samples, std::size_t count) { deliver(samples, count); },
                                   &why, &refused);
        // A refusal makes start() fail, unlike an unreachable input, which falls back to the feed.
        if (refused) {
            qWarning("termix audio: %s", qUtf8Printable(why));
            return false;
        }
        if (!m_source) noteInputFallbackToNull(why);
        return true;
    }

    void startFeed() {
        m_delivered = 0;
        m_clock.start();
        m_timer.start();
    }

    // Hands over, in 20 ms chunks, as much of the queued sound as real time has reached.
    void feedFromFile() {
        // After 50 ms 800 samples are due: two chunks (640) go out and the other 160 wait for a
        // later tick. A late tick catches up in the same way.
        const auto due = static_cast<std::size_t>(m_clock.elapsed() * kRate / 1000);
        std::vector<int16_t> chunk(kChunkSamples);
        // The callback may stop the recorder, or stop and restart it, inside deliver(). m_running
        // would look unchanged after a restart; the generation does not, so the old loop ends.
        const unsigned generation = m_generation;
        while (m_delivered + kChunkSamples <= due && generation == m_generation) {
            takeMicrophoneSamples(chunk.data(), chunk.size());
            // Counted before delivery, so that a restart inside the callback keeps its fresh zero.
            m_delivered += chunk.size();
            deliver(chunk.data(), chunk.size());
        }
    }

    void deliver(const int16_t* samples, std::size_t count) {
        qt::deliver("termix", "recorder samples", m_owner.onSamples, samples, count);
    }

    Recorder& m_owner;
    QObject m_context;
    QTimer m_timer;
    QElapsedTimer m_clock;
    std::size_t m_delivered = 0;
    unsigned m_generation = 0;
    std::unique_ptr<SystemCapture> m_source;
};

Recorder::Recorder() : m_impl(std::make_unique<Impl>(*this)) {}
Recorder::~Recorder() = default;

bool Recorder::start() { return m_impl->start(); }
void Recorder::stop() { m_impl->stop(); }
bool Recorder::isRunning() const { return m_impl->m_running; }

}  // namespace termix::audio
