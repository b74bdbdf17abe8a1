// libtermix-speech.so: the recogniser's engine, phrase lists and takes on PocketSphinx.
#include <algorithm>
#include <mutex>

#include "engine.h"
#include "grammar.h"
#include "recognition_module.h"
#include "take_worker.h"

namespace termix::speechrec {

namespace {

// Puts the PocketSphinx engine and the take worker behind the interfaces the control calls, and
// hands them out through one exported C function. A model shares ownership of its engine. Starting
// a take packs the engine and phrase data into a factory that the worker thread calls once speech
// is confirmed. Events come back through a wrapping sink, which adds a summary of the result to
// the last one.
class EngineModel final : public SpeechModel {
public:
    explicit EngineModel(std::shared_ptr<Engine> engine) : m_engine(std::move(engine)) {}

    const ModelPaths& paths() const override { return m_engine->paths(); }

    std::optional<PhraseList> takePhraseList(const QString& path, const QByteArray& bytes) override {
        return checkPhraseList(path, bytes, *m_engine);
    }

    std::optional<std::string> unpronounced(const std::vector<std::string>& words, const PhraseList* list) override {
        // A running utterance holds this same mutex from begin() to end(), so the call waits until
        // that decoding is over.
        std::lock_guard lock(m_engine->mutex());
        m_engine->prepareWords(words);
        for (const auto& word : words) {
            const bool listed = list && std::any_of(list->pronunciations.begin(), list->pronunciations.end(),
                                                    [&](const Pronunciation& p) { return p.word == word; });
            if (!listed && !m_engine->hasOwnPronunciation(word)) return word;
        }
        return std::nullopt;
    }

    const std::shared_ptr<Engine>& engine() const { return m_engine; }

private:
    std::shared_ptr<Engine> m_engine;
};

// What the control needs of a finished take, read while the take still exists.
TakeEnd endOf(const TakeEvent& event, const Take& take) {
    TakeEnd end;
    if (event.value != kReasonNothingKept) end.utterance = take.utterance();
    const auto& outcome = take.outcome();
    const UtteranceRecogniser* recogniser = take.recogniser();
    // A record-only take has no recogniser, and one that ended before speech has no outcome: both
    // report at most the audio.
    if (!outcome || !recogniser) return end;
    if (outcome->phrase) end.phrase = recogniser->phrases()[*outcome->phrase].text;
    // A rejected phrase leaves outcome->phrase empty but judged set, so its word verdicts are
    // still reported. Both are indices into the recogniser's phrases, hence the text is copied out
    // here.
    if (outcome->judged) {
        end.judged = recogniser->phrases()[*outcome->judged].text;
        end.verdicts = wordVerdicts(outcome->words);
    }
    return end;
}

class WorkerTakes final : public TakeThread {
public:
    void start(uint64_t takeId, const TakeSettings& settings, std::optional<TakeRecognition> recognition,
               Sink sink) override {
        Take::RecogniserFactory recogniser;
        if (recognition) {
            // The cast relies on the model having come from acquire(), which creates nothing but
            // EngineModel.
            const auto engine = static_cast<EngineModel&>(*recognition->model).engine();
            {
                // Started before the take because begin() waits for the near words when rejection
                // is on. The lock is dropped again before the worker gets the take.
                std::lock_guard lock(engine->mutex());
                engine->startChoosingNearWords();
            }
            // The factory runs later and on the worker thread, so it owns the recognition data and
            // a share of the engine. Without recognition it stays empty, which makes the take
            // record only.
            recogniser = [engine, r = std::move(*recognition)]() {
                return std::make_unique<UtteranceRecogniser>(engine, r.phrases(), rejectionFor(r.rejectionThreshold),
                                                             r.listWords ? *r.listWords
                                                                         : std::vector<std::vector<std::string>>{});
            };
        }
        m_worker.start(takeId, std::make_unique<Take>(settings, std::move(recogniser)),
                       [sink = std::move(sink)](const TakeEvent& event, Take& take) {
                           if (event.kind != TakeEvent::Kind::Finished) return sink(event, nullptr);
                           // The summary lives on this stack frame: the pointer given to the sink
                           // is valid only during the call.
                           const TakeEnd end = endOf(event, take);
                           sink(event, &end);
                       });
    }
    void feed(uint64_t takeId, const int16_t* samples, std::size_t count, std::function<void()> takenIn) override {
        m_worker.feed(takeId, samples, count, std::move(takenIn));
    }
    void abandon(uint64_t takeId) override { m_worker.abandon(takeId); }

private:
    TakeWorker m_worker;
};

class EngineRecognition final : public SpeechRecognition {
public:
    void preload(const std::string& language) const override { preloadEngine(language); }

    std::shared_ptr<SpeechModel> acquire(const std::string& language) const override {
        auto engine = acquireEngine(language);
        return engine ? std::make_shared<EngineModel>(std::move(engine)) : nullptr;
    }

    std::unique_ptr<TakeThread> takeThread() const override { return std::make_unique<WorkerTakes>(); }
};

}  // namespace

}  // namespace termix::speechrec

extern "C" __attribute__((visibility("default"))) const termix::speechrec::SpeechRecognition* termix_speech_recognition() {
    // Built on the first call and kept as a static, so callers must not delete the pointer they
    // get.
    static const termix::speechrec::EngineRecognition recognition;
    return &recognition;
}
