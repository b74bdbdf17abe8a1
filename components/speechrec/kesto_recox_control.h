// KestoRecoX on PocketSphinx: takes from the microphone into a WAV file, recognition of the active
// phrases with rejection, and file playback. Events arrive on the UI thread, queued and in order.
#pragma once

#include <QObject>
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "audio/audio_device.h"
#include "controls/kesto_recox.h"
#include "event_dispatcher.h"
#include "phrase_list.h"
#include "recognition_module.h"

namespace termix::speechrec {

// RecognitionResult statuses.
inline constexpr int32_t kResultRejected = 0;
inline constexpr int32_t kResultRecognised = 1;
inline constexpr int32_t kResultUpdate = 2;
inline constexpr int32_t kResultNothingHeard = 3;

class KestoRecoXControl final : public IKestoRecoX {
public:
    explicit KestoRecoXControl(QObject* owner);
    ~KestoRecoXControl() override;

    void bindEvents(KestoRecoXEvents events) override;
    bool ConnectEngine(const std::u16string& language, int32_t flags) override;
    void DisconnectEngine() override;
    bool LoadPhraseList(const std::u16string& path) override;
    void UnloadPhraseList() override;
    bool StartRecord(const std::u16string& file, int32_t mode) override;
    void StopRecord(int32_t& ignored) override;
    void PlayFile(const std::u16string& path) override;
    void StopPlay() override;
    void ActivatePhrase(const std::u16string& phrase) override;
    void DeactivatePhrase(const std::u16string& phrase) override;
    bool IsPhraseActive(const std::u16string& phrase) override;
    int32_t EngineStatus() override;

    void setRejectionThreshold(int32_t v) override { m_rejectionThreshold = v; }
    void setAbsoluteTimeout(float seconds) override { m_settings.absoluteTimeout = seconds; }
    void setRelativeTimeout(float seconds) override { m_settings.relativeTimeout = seconds; }
    void setUtteranceTimeout(float seconds) override { m_settings.utteranceTimeout = seconds; }
    void setPartialPhraseTimeout(float seconds) override { m_settings.partialPhraseTimeout = seconds; }
    void setOutputFileLevel(float v) override { m_settings.outputFileLevel = v; }
    void setFireRecogUpdate(bool v) override { m_settings.fireRecogUpdate = v; }

private:
    // Counts the take's utterance as in progress from speech heard until answered or abandoned;
    // both ends may come from different threads, and an abandoned take never counts again.
    class UtteranceMark {
    public:
        void begin() {
            std::lock_guard lock(m_mutex);
            if (m_open || m_closed) return;
            m_open = true;
            audio::utteranceBegan();
        }
        void end() {
            std::lock_guard lock(m_mutex);
            m_closed = true;
            if (!m_open) return;
            m_open = false;
            audio::utteranceAnswered();
        }

    private:
        std::mutex m_mutex;
        bool m_open = false;
        bool m_closed = false;
    };
    struct TakeTicket {
        uint64_t id = 0;
        std::string file;
        bool recognise = false;
        std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);
        std::shared_ptr<UtteranceMark> utterance = std::make_shared<UtteranceMark>();
    };
    void abandonTake();
    void stopPlayback();
    // Worker thread: one event of a take.
    void onTakeEvent(const TakeTicket& ticket, const TakeEvent& event, const TakeEnd* end);
    void finishTake(uint64_t takeId, int32_t reason, int32_t status = 0);
    void post(const std::shared_ptr<std::atomic<bool>>& cancelled, const char* name, std::function<void()> event);
    std::shared_ptr<const std::vector<ActivePhrase>> activeSnapshot();
    void publishActive();

    KestoRecoXEvents m_events;
    EventDispatcher m_dispatcher;
    // Null while connected without a model (record and play only) or without the recogniser module
    // (play only).
    std::shared_ptr<SpeechModel> m_engine;
    bool m_connected = false;
    std::string m_language;
    std::optional<PhraseList> m_phraseList;
    // The list's phrases as grammar words: the inactive ones compete with the active ones.
    std::shared_ptr<const std::vector<std::vector<std::string>>> m_listWords;
    std::vector<ActivePhrase> m_active;
    std::mutex m_activeMutex;  // the worker reads the published active phrases when speech begins
    std::shared_ptr<const std::vector<ActivePhrase>> m_activePublished;

    TakeSettings m_settings;
    int32_t m_rejectionThreshold = 2;
    bool m_recording = false;
    TakeTicket m_take;
    uint64_t m_nextTakeId = 0;

    std::deque<unsigned> m_playGenerations;  // one per play() whose finish is still due
    int m_playsRunning = 0;

    audio::Recorder m_recorder;
    audio::Player m_player;
    std::unique_ptr<TakeThread> m_worker;  // made by the first take
};

}  // namespace termix::speechrec
