// libtermix-audio.so: playback and capture on the system's devices through Qt Multimedia.
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QAudioSource>
#include <QBuffer>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMediaDevices>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "audio/resampler.h"
#include "audio/system_devices.h"

namespace termix::audio {

namespace {

// Qt 6.4's PulseAudio sink writes whole 20 ms periods only, and the server starts a stream once about
// two thirds of its buffer is filled: a buffer of fewer than about three periods never starts playing.
constexpr int kBufferMs = 100;
// The sink is written to (push mode): the first block at once, since a pulled sink waits for its
// first timer tick (some 20 ms) before it reads; then topped up at this pace, so the buffer
// never holds less than about 70 ms while the sound lasts.
constexpr int kFeedMs = 10;
constexpr int kCaptureRate = 16000;
constexpr int kCaptureChunkMs = 20;

// Names the process's streams so the sound server can remember the learner's device; once, before
// the first device is opened.
void prepareStreamIdentity() {
    static std::atomic<bool> done{false};
    if (done.exchange(true)) return;
    // PulseAudio (and PipeWire's Pulse server) restore a stream's device by these properties; a
    // host that names its own wins.
    if (!std::getenv("PULSE_PROP"))
        setenv("PULSE_PROP", "application.name='Termix' application.id='termix' media.role='music'", 0);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        app && QGuiApplication::desktopFileName().isEmpty())
        QGuiApplication::setDesktopFileName(QStringLiteral("termix"));
}

// Qt 6.4's PulseAudio sink asks the server to drain its stream, and the server's answer comes on
// the sound thread, where the sink then signals its state. Deleted at once, a sink was used after
// it was freed when that answer came late (a crash on a loaded machine, its core in the sound
// thread's drain reply). A stopped sink is kept this long before it goes; one left when the
// application ends goes with it.
constexpr int kStoppedSinkLifeMs = 3000;

void retire(std::unique_ptr<QAudioSink> sink, std::unique_ptr<QBuffer> buffer) {
    QAudioSink* stopped = sink.release();
    if (!stopped) return;
    if (QBuffer* b = buffer.release()) b->setParent(stopped);
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {  // no event loop to wait in
        delete stopped;
        return;
    }
    if (stopped->thread() == app->thread()) stopped->setParent(app);
    QTimer::singleShot(kStoppedSinkLifeMs, stopped, [stopped] { stopped->deleteLater(); });
}

QAudioFormat formatOf(int sampleRate, int channels) {
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(channels);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

class SinkPlayback final : public SystemPlayback {
public:
    explicit SinkPlayback(PlaybackEvents events) : m_events(std::move(events)) {
        m_feedTimer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_feedTimer, &QTimer::timeout, &m_context, [this] { feed(); });
    }
    ~SinkPlayback() override { release(); }

    bool start(Pcm pcm, QString* why) {
        prepareStreamIdentity();
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) {
            *why = QStringLiteral("no audio output device");
            return false;
        }
        QAudioFormat format = formatOf(pcm.sampleRate, pcm.channels);
        if (!device.isFormatSupported(format)) {
            const QAudioFormat preferred = device.preferredFormat();
            pcm = toChannels(resample(pcm, preferred.sampleRate()), preferred.channelCount());
            format = formatOf(pcm.sampleRate, pcm.channels);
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
            *why = QStringLiteral("the audio output failed to start");
            release();
            return false;
        }
        feed();
        if (m_sink) m_feedTimer.start(kFeedMs);
        return true;
    }

private:
    // Tops the sink's buffer up; once the sound is all written, says how much the sink still holds.
    void feed() {
        if (!m_sink || !m_output || !m_buffer) return;
        const qint64 room = m_sink->bytesFree() / 2 * 2;  // whole samples
        if (room > 0 && !m_buffer->atEnd()) m_output->write(m_buffer->read(room));
        if (!m_buffer->atEnd()) return;
        m_feedTimer.stop();
        const qint64 held = std::max<qint64>(0, m_sink->bufferSize() - m_sink->bytesFree());
        if (m_events.written) m_events.written(m_sink->format().durationForBytes(held) / 1000 + kFeedMs);
    }

    // An idle sink before the end is an underrun, which the next feed ends; a stopped one with an
    // error lost its device.
    void onSinkState(QAudio::State state) {
        if (!m_sink) return;
        if (state == QAudio::StoppedState && m_sink->error() != QAudio::NoError) {
            releaseLater();  // inside the sink's own signal: not destroyed yet
            if (m_events.failed) m_events.failed(QStringLiteral("the audio output failed"));
        }
    }

    void release() {
        m_feedTimer.stop();
        m_output = nullptr;
        if (m_sink) {
            QObject::disconnect(m_sink.get(), nullptr, &m_context, nullptr);
            m_sink->stop();
        }
        retire(std::move(m_sink), std::move(m_buffer));
    }

    // Inside the sink's own signal: never deleted there.
    void releaseLater() {
        m_feedTimer.stop();
        m_output = nullptr;
        if (!m_sink) return;
        QObject::disconnect(m_sink.get(), nullptr, &m_context, nullptr);
        retire(std::move(m_sink), std::move(m_buffer));
    }

    PlaybackEvents m_events;
    QObject m_context;  // the lifetime of the sink's and the timer's callbacks
    QTimer m_feedTimer;
    std::unique_ptr<QBuffer> m_buffer;
    std::unique_ptr<QAudioSink> m_sink;
    QIODevice* m_output = nullptr;  // the sink's, while it plays
};

class SourceCapture final : public SystemCapture {
public:
    explicit SourceCapture(std::function<void(const int16_t*, std::size_t)> onSamples)
        : m_onSamples(std::move(onSamples)) {}
    ~SourceCapture() override {
        if (!m_source) return;
        QObject::disconnect(m_source.get(), nullptr, &m_context, nullptr);
        if (m_io) QObject::disconnect(m_io, nullptr, &m_context, nullptr);
        m_source->stop();
        // Qt 6.4's PulseAudio source runs the event loop in its destructor: destroyed here, it
        // would deliver queued events inside the recorder's stop() (a take's result before its finish).
        m_source.release()->deleteLater();
    }

    bool start(QString* why, bool* refused) {
        prepareStreamIdentity();
        const QAudioDevice device = QMediaDevices::defaultAudioInput();
        if (device.isNull()) {
            *why = QStringLiteral("no audio input device");
            return false;
        }
        const QAudioFormat format = formatOf(kCaptureRate, 1);
        if (!device.isFormatSupported(format)) {
            *why = QStringLiteral("the microphone %1 cannot record 16 kHz mono 16-bit").arg(device.description());
            *refused = true;
            return false;
        }
        m_source = std::make_unique<QAudioSource>(device, format);
        m_source->setBufferSize(format.bytesForDuration(kCaptureChunkMs * 1000));
        m_io = m_source->start();
        if (!m_io || m_source->error() != QAudio::NoError) {
            *why = QStringLiteral("the audio input failed to start");
            m_source->stop();
            m_source.reset();
            m_io = nullptr;
            return false;
        }
        QObject::connect(m_io, &QIODevice::readyRead, &m_context, [this] { read(); });
        return true;
    }

private:
    void read() {
        m_pending.append(m_io->readAll());
        const qsizetype whole = m_pending.size() / qsizetype(sizeof(int16_t));
        if (whole == 0) return;
        std::vector<int16_t> samples(static_cast<std::size_t>(whole));
        std::memcpy(samples.data(), m_pending.constData(), samples.size() * sizeof(int16_t));
        m_pending.remove(0, whole * qsizetype(sizeof(int16_t)));
        m_onSamples(samples.data(), samples.size());
    }

    std::function<void(const int16_t*, std::size_t)> m_onSamples;
    QObject m_context;
    std::unique_ptr<QAudioSource> m_source;
    QIODevice* m_io = nullptr;
    QByteArray m_pending;
};

class QtDevices final : public SystemDevices {
public:
    std::unique_ptr<SystemPlayback> play(Pcm pcm, PlaybackEvents events, QString* why) const override {
        auto playback = std::make_unique<SinkPlayback>(std::move(events));
        if (!playback->start(std::move(pcm), why)) return nullptr;
        return playback;
    }

    std::unique_ptr<SystemCapture> record(std::function<void(const int16_t*, std::size_t)> onSamples, QString* why,
                                          bool* refused) const override {
        auto capture = std::make_unique<SourceCapture>(std::move(onSamples));
        if (!capture->start(why, refused)) return nullptr;
        return capture;
    }
};

}  // namespace

}  // namespace termix::audio

extern "C" __attribute__((visibility("default"))) const termix::audio::SystemDevices* termix_audio_devices() {
    static const termix::audio::QtDevices devices;
    return &devices;
}
