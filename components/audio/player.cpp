// Player: one sound at a time through QAudioSink, or paced silently on the null device.
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <vector>

#include "audio/audio_device.h"
#include "audio/resampler.h"
#include "audio/sound_server.h"
#include "audio/stream_count.h"
#include "platform/event_guard.h"

namespace termix::audio {

namespace {

// Qt 6.4's PulseAudio sink writes whole 20 ms periods only, and the server starts a stream once about
// two thirds of its buffer is filled: a buffer of fewer than about three periods never starts playing.
constexpr int kBufferMs = 100;
// The sink is written to (push mode): the first block at once, since a pulled sink waits for its
// first timer tick (some 20 ms) before it reads; then topped up at this pace, so the buffer
// never holds less than about 70 ms while the sound lasts.
constexpr int kFeedMs = 10;
// A sink that never reports its end is given up this long after the sound should have ended.
constexpr int kSinkGraceMs = 1500;

QAudioFormat formatOf(const Pcm& pcm) {
    QAudioFormat format;
    format.setSampleRate(pcm.sampleRate);
    format.setChannelCount(pcm.channels);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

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
        m_feedTimer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_feedTimer, &QTimer::timeout, &m_context, [this] { feed(); });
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
        const QAudioDevice device = defaultOutput();
        if (device.isNull()) {
            noteFallbackToNull(QStringLiteral("no audio output device"));
            return false;
        }
        QAudioFormat format = formatOf(pcm);
        if (!device.isFormatSupported(format)) {
            const QAudioFormat preferred = device.preferredFormat();
            pcm = toChannels(resample(pcm, preferred.sampleRate()), preferred.channelCount());
            format = formatOf(pcm);
        }
        m_buffer = std::make_unique<QBuffer>();
        m_buffer->setData(reinterpret_cast<const char*>(pcm.samples.data()),
                          static_cast<qsizetype>(pcm.samples.size() * sizeof(int16_t)));
        m_buffer->open(QIODevice::ReadOnly);
        m_sink = std::make_unique<QAudioSink>(device, format);
        m_sink->setBufferSize(format.bytesForDuration(kBufferMs * 1000));
        QObject::connect(m_sink.get(), &QAudioSink::stateChanged, &m_context,
                         [this](QAudio::State state) { onSinkState(state); });
        m_output = m_sink->start();
        // A sink that fails to start reports StoppedState at once, and onSinkState has then already
        // released it: m_sink may be null here.
        if (!m_sink || !m_output || m_sink->error() != QAudio::NoError || m_sink->state() == QAudio::StoppedState) {
            noteFallbackToNull(QStringLiteral("the audio output failed to start"));
            releaseSink();
            return false;
        }
        feed();
        if (m_sink) m_feedTimer.start(kFeedMs);
        return true;
    }

    // Tops the sink's buffer up; once the sound is all written, the playback ends when the sink
    // has played what it still holds.
    void feed() {
        if (!m_sink || !m_output || !m_buffer) return;
        const qint64 room = m_sink->bytesFree() / 2 * 2;  // whole samples
        if (room > 0 && !m_buffer->atEnd()) m_output->write(m_buffer->read(room));
        if (!m_buffer->atEnd()) return;
        m_feedTimer.stop();
        const qint64 held = std::max<qint64>(0, m_sink->bufferSize() - m_sink->bytesFree());
        m_timer.start(static_cast<int>(m_sink->format().durationForBytes(held) / 1000) + kFeedMs);
    }

    // The end of a sound is timed by feed(); an idle sink before it is an underrun, which the next
    // feed ends.
    void onSinkState(QAudio::State state) {
        if (!m_sink) return;
        if (state == QAudio::StoppedState && m_sink->error() != QAudio::NoError) {
            // The device went away mid-sound: the rest of the sound's time passes silently.
            noteFallbackToNull(QStringLiteral("the audio output failed"));
            releaseSinkLater();
            m_timer.start(timerMs(m_length - m_clock.elapsed()));
        }
    }

    void releaseSink() {
        m_feedTimer.stop();
        m_output = nullptr;
        if (m_sink) {
            QObject::disconnect(m_sink.get(), nullptr, &m_context, nullptr);
            m_sink->stop();
        }
        m_sink.reset();
        m_buffer.reset();
    }

    // Used from the sink's own signal, where the sink must not be destroyed yet.
    void releaseSinkLater() {
        m_feedTimer.stop();
        m_output = nullptr;
        if (!m_sink) return;
        QObject::disconnect(m_sink.get(), nullptr, &m_context, nullptr);
        QAudioSink* sink = m_sink.release();
        QBuffer* buffer = m_buffer.release();
        buffer->setParent(sink);
        sink->deleteLater();
    }

    void queueFinished(int reason) {
        QMetaObject::invokeMethod(
            &m_context, [this, reason] { qt::deliver("termix", "playback finished", m_owner.onFinished, reason); },
            Qt::QueuedConnection);
    }

    Player& m_owner;
    QObject m_context;  // the owning thread, and the lifetime of queued callbacks
    QTimer m_timer;
    QTimer m_feedTimer;
    QElapsedTimer m_clock;
    qint64 m_length = 0;
    std::unique_ptr<QBuffer> m_buffer;
    std::unique_ptr<QAudioSink> m_sink;
    QIODevice* m_output = nullptr;  // the sink's, while it plays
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
