// Recorder: 16 kHz mono 16-bit capture through QAudioSource, or the file-fed microphone in real time.
#include <QAudioFormat>
#include <QAudioSource>
#include <QElapsedTimer>
#include <QTimer>
#include <cstring>
#include <vector>

#include "audio/audio_device.h"
#include "audio/microphone_feed.h"
#include "audio/sound_server.h"
#include "audio/stream_count.h"
#include "platform/event_guard.h"

namespace termix::audio {

namespace {

constexpr int kRate = 16000;
constexpr int kChunkMs = 20;
constexpr std::size_t kChunkSamples = kRate * kChunkMs / 1000;

QAudioFormat captureFormat() {
    QAudioFormat format;
    format.setSampleRate(kRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

}  // namespace

struct Recorder::Impl {
    explicit Impl(Recorder& owner) : m_owner(owner) {
        m_timer.setInterval(kChunkMs);
        QObject::connect(&m_timer, &QTimer::timeout, &m_context, [this] { feedFromFile(); });
    }
    ~Impl() { stop(); }

    bool start() {
        if (m_running) return true;
        const bool ok = deviceChoice().kind == DeviceChoice::Kind::Default ? startSource() : true;
        if (!ok) return false;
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
        if (m_source) {
            QObject::disconnect(m_source.get(), nullptr, &m_context, nullptr);
            if (m_io) QObject::disconnect(m_io, nullptr, &m_context, nullptr);
            m_source->stop();
            // Qt 6.4's PulseAudio source runs the event loop in its destructor: destroyed here, it
            // would deliver queued events inside stop() (a take's result before its finish).
            m_source.release()->deleteLater();
            m_io = nullptr;
        }
        streamEnded();
    }

    bool m_running = false;

private:
    // The system microphone; with none reachable, the silent file-fed microphone instead.
    bool startSource() {
        const QAudioDevice device = defaultInput();
        if (device.isNull()) {
            noteInputFallbackToNull(QStringLiteral("no audio input device"));
            return true;
        }
        if (!device.isFormatSupported(captureFormat())) {
            qWarning("termix audio: the microphone %s cannot record 16 kHz mono 16-bit",
                     qUtf8Printable(device.description()));
            return false;
        }
        m_source = std::make_unique<QAudioSource>(device, captureFormat());
        m_source->setBufferSize(captureFormat().bytesForDuration(kChunkMs * 1000));
        m_io = m_source->start();
        if (!m_io || m_source->error() != QAudio::NoError) {
            noteInputFallbackToNull(QStringLiteral("the audio input failed to start"));
            m_source->stop();
            m_source.reset();
            m_io = nullptr;
            return true;
        }
        QObject::connect(m_io, &QIODevice::readyRead, &m_context, [this] { readSource(); });
        return true;
    }

    void startFeed() {
        m_delivered = 0;
        m_clock.start();
        m_timer.start();
    }

    void readSource() {
        m_pending.append(m_io->readAll());
        const qsizetype whole = m_pending.size() / qsizetype(sizeof(int16_t));
        if (whole == 0) return;
        std::vector<int16_t> samples(static_cast<std::size_t>(whole));
        std::memcpy(samples.data(), m_pending.constData(), samples.size() * sizeof(int16_t));
        m_pending.remove(0, whole * qsizetype(sizeof(int16_t)));
        deliver(samples.data(), samples.size());
    }

    // Hands over, in 20 ms chunks, as much of the queued sound as real time has reached.
    void feedFromFile() {
        const auto due = static_cast<std::size_t>(m_clock.elapsed() * kRate / 1000);
        std::vector<int16_t> chunk(kChunkSamples);
        const unsigned generation = m_generation;
        while (m_delivered + kChunkSamples <= due && generation == m_generation) {
            takeMicrophoneSamples(chunk.data(), chunk.size());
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
    std::unique_ptr<QAudioSource> m_source;
    QIODevice* m_io = nullptr;
    QByteArray m_pending;
};

Recorder::Recorder() : m_impl(std::make_unique<Impl>(*this)) {}
Recorder::~Recorder() = default;

bool Recorder::start() { return m_impl->start(); }
void Recorder::stop() { m_impl->stop(); }
bool Recorder::isRunning() const { return m_impl->m_running; }

}  // namespace termix::audio
