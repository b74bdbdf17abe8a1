// One loaded PocketSphinx decoder (acoustic model and dictionary), shared process-wide.
#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "language_models.h"
#include "near_words.h"

struct ps_decoder_s;
struct logmath_s;

namespace termix::speechrec {

class PronunciationMemo;
class SpeakerAdaptation;
using NearWordChoice = NearWordFinder::Choice;

class Engine {
public:
    // Loads the acoustic model and its phone set; nullptr when either fails. Dictionary words come
    // later, as the phrases ask for them (prepareWords).
    static std::shared_ptr<Engine> load(const ModelPaths& paths);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Every use of decoder() holds this lock: the decoder is shared by all controls.
    std::mutex& mutex() { return m_mutex; }
    ps_decoder_s* decoder() { return m_decoder; }
    // Under the lock: a second decoder on the same model that knows only the phone words, for the
    // free phone loop run beside the phrases while the learner speaks (made on first use, about
    // 20 ms); nullptr when it cannot be made.
    ps_decoder_s* loopDecoder();
    // Under the lock: a third decoder for the active phrases beside their competitors (the phrase
    // list's other phrases), kept apart from the phrase decoder because acoustic scores are
    // relative to the best senone a decoder computes, so that more words on the phrase decoder
    // would shift the scores the rejection compares. It is given the words of these phrases (and
    // their alternatives) from the main decoder; nullptr when it cannot be made.
    ps_decoder_s* competitorDecoder(const std::vector<std::vector<std::string>>& phrases);
    // Under the lock: the decoders that hold a word's own stretch of audio against its rival
    // words (word_span_check.h), one per decoding run at the same time (index below
    // kSpanDecoders). They compute every senone, so that the word's and its rivals' separate
    // decodings are comparable, and search every frame given. Given these words (with their
    // alternatives) from the main decoder; made on first use (some 20 ms each); nullptr when one
    // cannot be made.
    static constexpr std::size_t kSpanDecoders = 4;
    ps_decoder_s* spanDecoder(std::size_t index, const std::vector<std::string>& words);
    logmath_s* logmath();

    // The context-independent phones of the model (silence and fillers aside), and the dictionary
    // word that stands for each in the rejection phone loop.
    const std::vector<std::string>& phones() const { return m_phones; }
    // The emitting states of every phone's HMM (the frames a phone takes at least); 0: unknown.
    int emittingStates() const { return m_emittingStates; }
    static std::string phoneWord(const std::string& phone) { return "__phone_" + phone; }

    // Under the lock. Takes the dictionary's pronunciations of these words into the decoder, in one
    // pass over the dictionary for all that were not asked for before (and that the memo of
    // earlier runs does not hold), and queues them for the engine's competitor thread, which
    // chooses their near words (nearWords). Choosing needs the language model's words and the
    // candidates' pronunciations (some 100 ms, once per model), too slow for the caller, a phrase
    // list loaded as a lesson opens.
    void prepareWords(const std::vector<std::string>& words);
    // Under the lock (held by lock, released while waiting): waits until the near words of every
    // word prepared so far are chosen and their pronunciations are in the decoder.
    void awaitNearWords(std::unique_lock<std::mutex>& lock);
    // Under the lock. Starts the competitor thread (once); a take that recognises calls it when it
    // starts, so that the choice is mostly made by the time speech begins.
    void startChoosingNearWords();
    // Under the lock, after awaitNearWords. The real words a learner may say in place of this word
    // (near_words.h), chosen from the dictionary's words that the language model beside it knows
    // and the words prepared up to the word's own pass (so the same for every timing of the
    // competitor thread); their pronunciations are in the decoder. Empty for a word not prepared
    // or not in the dictionary.
    // The neighbours in sound come first (NearWordFinder::Choice).
    const NearWordChoice& nearWords(const std::string& word) const;
    // Under the lock. True when the word has a pronunciation of the dictionary itself
    // (not one that a phrase list added).
    bool hasOwnPronunciation(const std::string& word);
    // Under the lock. Adds a pronunciation (as an alternative when the word has others);
    // false when the decoder refuses it.
    bool addPronunciation(const std::string& word, const std::string& phones);
    bool isPhone(const std::string& phone) const;

    // Adapting the model to the voice (speaker_adaptation.h). Under the lock: learns from a take
    // judged right (its audio, and the dictionary entries its words were aligned to: "the(2)") on
    // a thread of its own, which then gives every decoder the transform of all that was learnt.
    // Nothing is learnt while the paths name a fixed speakerTransform or learnVoice is off. Held
    // by lock, released while an earlier take's learning finishes.
    void learnVoice(std::unique_lock<std::mutex>& lock, std::vector<int16_t> audio, const std::vector<std::string>& entries);
    // Under the lock (held by lock, released while waiting): waits until the last take learnt
    // from is in the decoders, so that an utterance is judged the same however fast it follows.
    void awaitVoice(std::unique_lock<std::mutex>& lock);
    // Under the lock (held by lock): forgets the voice learnt, and the decoders score with the
    // model's own means again.
    void forgetVoice(std::unique_lock<std::mutex>& lock);
    // Under the lock: the level of the noise before the last take's speech (dB), if it had any.
    std::optional<double> noiseFloorDb() const { return m_noiseFloorDb; }
    void setNoiseFloorDb(double db) { m_noiseFloorDb = db; }
    // Under the lock: the speech frames the decoders' transform was learnt from; 0: none yet.
    double adaptedFrames() const { return m_adaptedFrames; }

    double loadSeconds() const { return m_loadSeconds; }
    const ModelPaths& paths() const { return m_paths; }

private:
    Engine();
    void addToDecoder(const std::string& word, const std::vector<std::string>& pronunciations);
    void chooseNearWords();  // the competitor thread
    void copyWords(ps_decoder_s* to, const std::vector<std::string>& words);
    // Under the lock: a decoder made on the way gets the transform the others have.
    ps_decoder_s* adapted(ps_decoder_s* decoder);
    bool applyTransform(ps_decoder_s* decoder);
    std::mutex m_mutex;
    ps_decoder_s* m_decoder = nullptr;
    ps_decoder_s* m_loopDecoder = nullptr;
    bool m_loopFailed = false;
    ps_decoder_s* m_competitorDecoder = nullptr;
    bool m_competitorFailed = false;
    std::array<ps_decoder_s*, kSpanDecoders> m_spanDecoders{};
    std::array<std::set<std::string>, kSpanDecoders> m_spanWords;  // the words each was given
    bool m_spanFailed = false;
    ModelPaths m_paths;
    std::vector<std::string> m_phones;
    int m_emittingStates = 0;
    std::set<std::string> m_addedWords;
    std::set<std::string> m_pulled;  // words asked of the dictionary, found or not
    std::unique_ptr<PronunciationMemo> m_memo;
    std::set<std::string> m_nearAsked;  // words queued for the competitor thread
    std::map<std::string, NearWordChoice> m_near;  // a prepared word -> its competitors
    // The prepared words' passes, in order, for the competitor thread: the candidates a word's
    // competitors are chosen from are the words of its own and earlier passes.
    struct NearPass {
        std::vector<std::string> asked;
        Pronunciations found;
    };
    std::deque<NearPass> m_nearQueue;
    std::uint64_t m_passesQueued = 0, m_passesDone = 0;
    bool m_stopping = false;
    std::condition_variable m_nearChanged;  // with m_mutex: a pass queued or done, or stopping
    std::thread m_nearThread;  // started by the first take that recognises, joined by the destructor
    double m_loadSeconds = 0;
    // The learning of the last take, on its own thread; m_adaptation is only used there.
    std::shared_future<void> m_learning;
    std::unique_ptr<SpeakerAdaptation> m_adaptation;
    bool m_adaptationFailed = false;
    // Under the lock: gives every decoder this transform; false when one refused it.
    bool giveAllDecoders(const std::string& transform);
    int m_transformFile = -1;  // an anonymous file holding the transform the decoders read
    double m_adaptedFrames = 0;
    std::optional<double> m_noiseFloorDb;
};

// The process-wide cache: one Engine per model folder, loaded once and kept for the process. At
// exit the engines are left to the system (freeing one costs some 10 ms); TERMIX_FREE_AT_EXIT=1
// frees them, for leak checkers.
// Starts loading the language's model in a background thread (no-op if cached or unknown).
void preloadEngine(const std::string& language);
// The engine for the language, waiting for a load in progress; nullptr: no model or it failed.
std::shared_ptr<Engine> acquireEngine(const std::string& language);

}  // namespace termix::speechrec
