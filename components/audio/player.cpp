// Player: one sound at a time on the system's output, or paced silently on the null device.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <vector>

#include "audio/audio_device.h"
#include "audio/sound_server.h"
#include "audio/stream_count.h"
#include "audio/system_devices.h"
#include "platform/event_guard.h"

namespace termix::audio {

namespace {

// A sink that never reports its end is given up this long after the sound should have ended.
constexpr int kSinkGraceMs = 1500;

// 64-bit: a sound's length in milliseconds passes an int's range after 24 days.
qint64 durationMs(const Pcm& pcm) { return static_cast<qint64>(pcm.seconds() * 1000.0 + 0.5); }

// The timers take an int; accepted sounds are far shorter, this only keeps the conversion defined.
int timerMs(qint64 ms) { return static_cast<int>(std::clamp<qint64>(ms, 0, std::numeric_limits<int>::max())); }

}  // namespace

struct Player::Impl {
    explicit Impl(Player& owner) : m_owner(owner) {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);  // a coarse timer may end a sound 5 % early
        QObject::connect(&m_timer, &QTimer::timeout, &m_context, [this] { end(kCompleted); });
        if (deviceChoice().kind == DeviceChoice::Kind::Default) preloadSystemDevices();
    }
    ~Impl() { end(kStopped, false); }

    void play(Pcm pcm) {
        end(kStopped);
        m_playing = true;
        streamStarted();
        playbackStarted();
        m_clock.start();
        const qint64 length = durationMs(pcm);
        m_length = length;
        switch (deviceChoice().kind) {
        case DeviceChoice::Kind::NullInstant: m_timer.start(0); break;
        case DeviceChoice::Kind::Null:
        case DeviceChoice::Kind::File: m_timer.start(timerMs(length)); break;
        case DeviceChoice::Kind::Default:
            // The give-up time first: a sound that fits the sink's buffer is timed by startSink.
            m_timer.start(timerMs(length + kSinkGraceMs));
            if (!startSink(std::move(pcm))) m_timer.start(timerMs(length));
            break;
        }
    }

    void finishUnplayable() {
        end(kStopped);
        queueFinished(kUnplayable);
    }

    // Ends the running playback, if any, with the reason; raises the finished callback queued.
    void end(int reason, bool notify = true) {
        if (!m_playing) return;
        m_playing = false;
        m_timer.stop();
        releaseSink();
        streamEnded();
        playbackEnded();
        for (QEventLoop* loop : m_waiting) loop->quit();
        if (notify) queueFinished(reason);
    }

    void waitUntilFinished() {
        if (!m_playing) return;
        QEventLoop loop;
        m_waiting.push_back(&loop);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        m_waiting.erase(std::find(m_waiting.begin(), m_waiting.end(), &loop));
    }

    bool m_playing = false;

private:
    bool startSink(Pcm pcm) {
        const SystemDevices* devices = systemDevices();
        if (!devices) return false;
        PlaybackEvents events;
        events.written = [this](int64_t heldMs) { m_timer.start(timerMs(heldMs)); };
        events.failed = [this](const QString& reason) {
            // The device went away mid-sound: the rest of the sound's time passes silently.
            noteFallbackToNull(reason);
            m_timer.start(timerMs(m_length - m_clock.elapsed()));
        };
        QString why;
        m_sink = devices->play(std::move(pcm), std::move(events), &why);
        if (!m_sink) noteFallbackToNull(why);
        return m_sink != nullptr;
    }

    void releaseSink() { m_sink.reset(); }

    void queueFinished(int reason) {
        QMetaObject::invokeMethod(
            &m_context, [this, reason] { qt::deliver("termix", "playback finished", m_owner.onFinished, reason); },
            Qt::QueuedConnection);
    }

    Player& m_owner;
    QObject m_context;  // the owning thread, and the lifetime of queued callbacks
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_length = 0;
    std::unique_ptr<SystemPlayback> m_sink;
    std::vector<QEventLoop*> m_waiting;
};

Player::Player() : m_impl(std::make_unique<Impl>(*this)) {}
Player::~Player() = default;

void Player::play(const std::string& path) {
    std::string why;
    if (auto pcm = readLessonSound(path, &why)) {
        m_impl->play(std::move(*pcm));
    } else {
        qWarning("termix player: %s not played: %s", path.c_str(), why.c_str());
        m_impl->finishUnplayable();
    }
}

void Player::play(Pcm pcm) {
    const int64_t frames = pcm.channels > 0 ? int64_t(pcm.samples.size() / std::size_t(pcm.channels)) : 0;
    if (const auto problem = soundFormatProblem(pcm.sampleRate, pcm.channels, frames)) {
        qWarning("termix player: a sound of %s not played", problem->c_str());
        m_impl->finishUnplayable();
    } else {
        m_impl->play(std::move(pcm));
    }
}

void Player::stop() { m_impl->end(kStopped); }
bool Player::isPlaying() const { return m_impl->m_playing; }
void Player::waitUntilFinished() { m_impl->waitUntilFinished(); }

}  // namespace termix::audio
