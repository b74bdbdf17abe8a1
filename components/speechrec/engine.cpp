// Loading the decoder, its phone set and the process-wide engine cache.
#include "engine.h"

#include <err.h>
#include <pocketsphinx.h>
#include <ps_mllr.h>

#include <sys/mman.h>
#include <unistd.h>

#include <QtGlobal>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <future>
#include <map>
#include <unordered_set>

#include "dictionary_lookup.h"
#include "frequent_words.h"
#include "model_phones.h"
#include "near_words.h"
#include "negations.h"
#include "pronunciation_memo.h"
#include "proper_names.h"
#include "speaker_adaptation.h"
#include "speaker_transform.h"
#include "weak_forms.h"
#include "word_meanings.h"

namespace termix::speechrec {

namespace {

struct DecoderOptions {
    bool dropSilence = true;  // its own voice detection
    // Separate decodings whose scores are compared (the span decoders): every senone computed in
    // every frame, and no noise removal, whose estimate of the noise runs on from one decoding
    // into the next and so moved a span's score with what the decoder had decoded before.
    bool comparable = false;
};

// Gives the decoder the MLLR transform in this file; false when it cannot be read or applied (the
// decoder owns a transform it is given, also when it fails to apply it).
bool applyTransformFile(ps_decoder_t* decoder, const std::string& path) {
    ps_mllr_t* transform = ps_mllr_read(path.c_str());
    return transform && ps_update_mllr(decoder, transform);
}

// A decoder on the model with an empty dictionary and these beams (a search takes its beams from
// the configuration when it is made).
ps_decoder_t* newDecoder(const ModelPaths& paths, const char* beam, const char* wordBeam, DecoderOptions options = {}) {
    cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", paths.acousticModel.c_str(), "-dict",
                                   "/dev/null", "-samprate", "16000",
                                   // Noise fillers would let the rejection loop cover speech for free:
                                   // grammars add only silence themselves.
                                   "-fsgusefiller", "no", "-dither", "no", "-remove_silence",
                                   options.dropSilence ? "yes" : "no", "-compallsen", options.comparable ? "yes" : "no",
                                   "-remove_noise", options.comparable ? "no" : "yes", "-beam", beam, "-pbeam", beam,
                                   "-wbeam", wordBeam, nullptr);
    if (!config) return nullptr;
    ps_decoder_t* decoder = ps_init(config);
    cmd_ln_free_r(config);
    if (decoder && !paths.speakerTransform.empty()) {
        const std::string why = speakerTransformMismatch(paths.speakerTransform, paths.acousticModel);
        if (!why.empty() || !applyTransformFile(decoder, paths.speakerTransform)) {
            qWarning("speech recogniser: cannot apply the speaker transform %s: %s", paths.speakerTransform.c_str(),
                     why.empty() ? "the decoder refused it" : why.c_str());
            ps_free(decoder);
            return nullptr;
        }
    }
    return decoder;
}

}  // namespace

// The language model's most frequent words are the candidates for competitors: real words a
// learner says, not the dictionary's names and abbreviations.
constexpr std::size_t kCandidateVocabulary = 20000;

void Engine::addToDecoder(const std::string& word, const std::vector<std::string>& pronunciations) {
    std::vector<std::string> all = pronunciations;
    for (auto& weak : missingWeakForms(word, pronunciations)) all.push_back(std::move(weak));
    // Alternatives are word(2), word(3), ... as in the dictionary itself.
    for (std::size_t n = 0; n < all.size(); ++n) {
        const std::string name = n == 0 ? word : word + "(" + std::to_string(n + 1) + ")";
        ps_add_word(m_decoder, name.c_str(), all[n].c_str(), FALSE);
    }
    m_pulled.insert(word);
}

void Engine::prepareWords(const std::vector<std::string>& words) {
    std::vector<std::string> asked;
    for (const auto& word : words)
        if (!m_nearAsked.count(word) && std::find(asked.begin(), asked.end(), word) == asked.end())
            asked.push_back(word);
    if (asked.empty()) return;
    auto found = m_memo->lookUp(asked);
    if (!found) {
        qWarning("speech recogniser: cannot read the dictionary %s", m_paths.dictionary.c_str());
        return;  // a later call may try again
    }
    for (const auto& word : asked) {
        const auto it = found->find(word);
        // A word already pulled as another's competitor has the same pronunciations.
        if (!m_pulled.count(word) && it != found->end()) addToDecoder(word, it->second);
        m_pulled.insert(word);
        m_nearAsked.insert(word);
    }
    m_nearQueue.push_back({std::move(asked), std::move(*found)});
    ++m_passesQueued;
    m_nearChanged.notify_all();
}

void Engine::startChoosingNearWords() {
    // Started by the first take that recognises, not by a lesson's phrase list: the language
    // model read for it (27 MB) and the dictionary scan would weigh on every start and on `check`,
    // which never listen.
    if (!m_nearThread.joinable()) m_nearThread = std::thread([this] { chooseNearWords(); });
}

void Engine::awaitNearWords(std::unique_lock<std::mutex>& lock) {
    startChoosingNearWords();
    const std::uint64_t queued = m_passesQueued;
    m_nearChanged.wait(lock, [&] { return m_passesDone >= queued; });
}

void Engine::chooseNearWords() {
    // The candidates, without the lock: the language model's words (read once per model, some
    // 45 ms) that the dictionary has; without a language model every dictionary word is one.
    // An engine freed meanwhile (at exit, for leak checkers) need not wait for the rest.
    const auto stopping = [this] {
        std::lock_guard lock(m_mutex);
        return m_stopping;
    };
    std::unordered_map<std::string, int> rank;
    const auto frequent = frequentWords(m_paths.dictionary, kCandidateVocabulary);
    if (stopping()) return;
    // Names are no candidates: a learner rarely says one in place of a phrase word, while a
    // garbled right word fits one as well as any ("thank you larry much"). The lesson's own words
    // are still candidates (added below, unranked, as words the language model lacks are).
    const std::unordered_set<std::string> names = properNames(m_paths.names, m_paths.wordList);
    for (const auto& word : frequent)
        if (!names.count(word)) rank.emplace(word, int(rank.size()));
    const std::unordered_set<std::string_view> vocabulary = [&rank] {
        std::unordered_set<std::string_view> v;
        for (const auto& [word, r] : rank) v.insert(word);
        return v;
    }();
    Pronunciations candidates;
    const CandidateScan scan{[&](std::string_view w) {
                                 return vocabulary.empty() ? !names.count(std::string(w)) : vocabulary.count(w) > 0;
                             },
                             &candidates};
    const bool scanned = lookUpPronunciations(m_paths.dictionary, {}, scan).has_value();
    if (!scanned) qWarning("speech recogniser: cannot read the dictionary %s", m_paths.dictionary.c_str());
    if (stopping()) return;
    NearWordFinder finder(std::move(candidates), std::move(rank));
    WordMeanings meanings(m_paths.wordNet);

    std::unique_lock lock(m_mutex);
    for (;;) {
        m_nearChanged.wait(lock, [this] { return m_stopping || !m_nearQueue.empty(); });
        if (m_stopping) return;
        NearPass pass = std::move(m_nearQueue.front());
        m_nearQueue.pop_front();
        lock.unlock();  // choosing takes some 30 ms for a lesson: the callers keep the decoder
        // The phrase words compete with each other too (the lesson's own words).
        for (const auto& [word, pronunciations] : pass.found) finder.add(word, pronunciations);
        std::vector<NearWordChoice> chosen;
        for (const auto& word : pass.asked) {
            const auto it = pass.found.find(word);
            NearWordChoice choice;
            if (scanned && it != pass.found.end()) {
                // The negation's partner ("do" for "don't") is the phrase's opposite, which
                // WordNet does not know.
                RelatedWords related = meanings.related(word);
                const auto partners = negationPartners(word);
                related.opposites.insert(related.opposites.begin(), partners.begin(), partners.end());
                choice = finder.find(word, it->second, {}, related);
                choice.rivals = finder.rivals(word, it->second, {}, choice.related);
            }
            chosen.push_back(std::move(choice));
        }
        lock.lock();
        for (std::size_t i = 0; i < pass.asked.size(); ++i) {
            for (const auto* list : {&chosen[i].words, &chosen[i].rivals})
                for (const auto& w : *list)
                    if (!m_pulled.count(w)) addToDecoder(w, finder.pronunciations(w));
            m_near[pass.asked[i]] = std::move(chosen[i]);
        }
        ++m_passesDone;
        m_nearChanged.notify_all();
    }
}

std::shared_ptr<Engine> Engine::load(const ModelPaths& paths) {
    const auto start = std::chrono::steady_clock::now();
    err_set_logfp(nullptr);  // the decoder's chatter; failures are reported by us
    // The decoder starts with an empty dictionary: loading all of it took most of the load, and a
    // lesson needs only its phrases' words (prepareWords).
    ps_decoder_t* decoder = newDecoder(paths, "1e-80", "1e-60");
    if (!decoder) {
        qWarning("speech recogniser: cannot load the model %s", paths.acousticModel.c_str());
        return nullptr;
    }
    std::shared_ptr<Engine> engine(new Engine);
    engine->m_decoder = decoder;
    engine->m_paths = paths;
    engine->m_memo = std::make_unique<PronunciationMemo>(paths.dictionary);  // read here, off the UI thread
    if (!std::ifstream(paths.dictionary)) {
        qWarning("speech recogniser: cannot read the dictionary %s", paths.dictionary.c_str());
        return nullptr;
    }
    ModelDefinition model = readModelDefinition(paths.acousticModel + "/mdef");
    engine->m_phones = std::move(model.phones);
    engine->m_emittingStates = model.emittingStates;
    if (engine->m_phones.empty()) {
        qWarning("speech recogniser: cannot read the phones of the model %s", paths.acousticModel.c_str());
        return nullptr;
    }
    for (const auto& phone : engine->m_phones) ps_add_word(decoder, phoneWord(phone).c_str(), phone.c_str(), FALSE);
    engine->m_loadSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return engine;
}

Engine::Engine() = default;

Engine::~Engine() {
    if (m_learning.valid()) m_learning.wait();  // it takes the lock at its end
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_nearChanged.notify_all();
    if (m_nearThread.joinable()) m_nearThread.join();  // at most one step of the candidates' work
    for (ps_decoder_s* d : m_spanDecoders)
        if (d) ps_free(d);
    if (m_competitorDecoder) ps_free(m_competitorDecoder);
    if (m_loopDecoder) ps_free(m_loopDecoder);
    if (m_decoder) ps_free(m_decoder);
    if (m_transformFile >= 0) ::close(m_transformFile);
}

ps_decoder_s* Engine::loopDecoder() {
    if (m_loopDecoder || m_loopFailed) return m_loopDecoder;
    // Far narrower beams than the phrase paths (which must not lose fast speech): with theirs the
    // loop cost more than the phrase decoding itself.
    m_loopDecoder = adapted(newDecoder(m_paths, "1e-40", "1e-30"));
    m_loopFailed = m_loopDecoder == nullptr;
    if (m_loopDecoder)
        for (const auto& phone : m_phones) ps_add_word(m_loopDecoder, phoneWord(phone).c_str(), phone.c_str(), FALSE);
    return m_loopDecoder;
}

void Engine::copyWords(ps_decoder_s* to, const std::vector<std::string>& words) {
    for (const auto& word : words)
        for (int n = 1;; ++n) {  // word, word(2), ... as the main decoder has them
            const std::string name = n == 1 ? word : word + "(" + std::to_string(n) + ")";
            char* phones = ps_lookup_word(m_decoder, name.c_str());
            if (!phones) break;
            char* known = ps_lookup_word(to, name.c_str());
            if (!known) ps_add_word(to, name.c_str(), phones, FALSE);
            std::free(known);
            std::free(phones);
        }
}

ps_decoder_s* Engine::competitorDecoder(const std::vector<std::vector<std::string>>& phrases) {
    if (!m_competitorDecoder && !m_competitorFailed) {
        // Narrower beams than the phrase decoder: it only decides which phrase was said, and a
        // phrase that falls off here is not rejected for it (see the recogniser).
        m_competitorDecoder = adapted(newDecoder(m_paths, "1e-80", "1e-60"));
        m_competitorFailed = m_competitorDecoder == nullptr;
    }
    if (!m_competitorDecoder) return nullptr;
    for (const auto& words : phrases) copyWords(m_competitorDecoder, words);
    return m_competitorDecoder;
}

ps_decoder_s* Engine::spanDecoder(std::size_t index, const std::vector<std::string>& words) {
    if (index >= m_spanDecoders.size()) return nullptr;
    ps_decoder_s*& d = m_spanDecoders[index];
    if (!d && !m_spanFailed) {
        // Its own voice detection off: a span is a short stretch, most of it speech, searched
        // whole (the cepstral mean comes from the phrase decoder).
        d = adapted(newDecoder(m_paths, "1e-50", "1e-40", {.dropSilence = false, .comparable = true}));
        m_spanFailed = d == nullptr;
    }
    if (!d) return nullptr;
    // Each take gives them the active words' rivals again: only the new ones are looked up.
    std::vector<std::string> fresh;
    for (const auto& w : words)
        if (m_spanWords[index].insert(w).second) fresh.push_back(w);
    copyWords(d, fresh);
    return d;
}

void Engine::learnVoice(std::unique_lock<std::mutex>& lock, std::vector<int16_t> audio,
                        const std::vector<std::string>& entries) {
    if (!m_paths.learnVoice || !m_paths.speakerTransform.empty() || m_adaptationFailed || entries.empty()) return;
    std::vector<std::vector<std::string>> phones;
    for (const auto& entry : entries) {
        char* p = ps_lookup_word(m_decoder, entry.c_str());
        if (!p) return;
        std::istringstream in(p);
        std::free(p);
        phones.emplace_back(std::istream_iterator<std::string>(in), std::istream_iterator<std::string>());
    }
    awaitVoice(lock);  // one learning at a time
    if (m_adaptationFailed) return;
    try {
        m_learning = std::async(std::launch::async, [this, audio = std::move(audio), phones = std::move(phones)] {
            // The model's parameters are read on the first take learnt from (some 6 ms).
            if (!m_adaptation) m_adaptation = SpeakerAdaptation::create(m_paths.acousticModel);
            if (!m_adaptation) {
                qWarning("speech recogniser: cannot read the model's parameters to adapt it to the voice");
                std::lock_guard guard(m_mutex);
                m_adaptationFailed = true;
                return;
            }
            if (!m_adaptation->learn(audio, phones)) return;
            const std::string text = m_adaptation->transform();
            if (text.empty()) return;
            const double frames = m_adaptation->learntFrames();
            std::lock_guard guard(m_mutex);
            if (giveAllDecoders(text)) {
                m_adaptedFrames = frames;
                return;
            }
            // The decoders' scores are compared with each other: none adapts rather than some.
            qWarning("speech recogniser: cannot adapt the model to the voice");
            m_adaptationFailed = true;
            m_adaptedFrames = 0;
            giveAllDecoders(transformText(identityTransforms(m_adaptation->model().shape.lengths)));
        }).share();
    } catch (const std::system_error&) {  // no thread: this take is not learnt from
    }
}

bool Engine::giveAllDecoders(const std::string& transform) {
    std::vector<ps_decoder_s*> all{m_decoder, m_loopDecoder, m_competitorDecoder};
    all.insert(all.end(), m_spanDecoders.begin(), m_spanDecoders.end());
    if (m_transformFile < 0) m_transformFile = memfd_create("termix-speaker-transform", MFD_CLOEXEC);
    bool ok = m_transformFile >= 0 && ftruncate(m_transformFile, 0) == 0 &&
              pwrite(m_transformFile, transform.data(), transform.size(), 0) == ssize_t(transform.size());
    for (ps_decoder_s* d : all) ok = ok && (!d || applyTransform(d));
    return ok;
}

void Engine::forgetVoice(std::unique_lock<std::mutex>& lock) {
    awaitVoice(lock);  // m_adaptation is the learning thread's while it runs
    if (m_adaptation) m_adaptation->forget();
    if (m_adaptedFrames <= 0 || !m_adaptation) return;
    m_adaptedFrames = 0;
    if (!giveAllDecoders(transformText(identityTransforms(m_adaptation->model().shape.lengths)))) {
        qWarning("speech recogniser: cannot undo the adaptation to the voice");
        m_adaptationFailed = true;
    }
}

void Engine::awaitVoice(std::unique_lock<std::mutex>& lock) {
    // A learning starts only under the lock, so none is pending once this returns. Another
    // control's take may wait for the same one meanwhile: each waits on its own copy.
    while (m_learning.valid()) {
        if (m_learning.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            const std::shared_future<void> pending = m_learning;
            lock.unlock();
            pending.wait();
            lock.lock();
            continue;
        }
        try {
            m_learning.get();
        } catch (const std::exception& e) {  // out of memory: the voice is not learnt, the take goes on
            if (!m_adaptationFailed) qWarning("speech recogniser: cannot adapt the model to the voice: %s", e.what());
            m_adaptationFailed = true;
        }
        m_learning = {};
    }
}

bool Engine::applyTransform(ps_decoder_s* decoder) {
    return applyTransformFile(decoder, "/proc/self/fd/" + std::to_string(m_transformFile));
}

ps_decoder_s* Engine::adapted(ps_decoder_s* decoder) {
    if (decoder && m_adaptedFrames > 0 && !applyTransform(decoder)) {
        qWarning("speech recogniser: cannot adapt a new decoder to the voice");
        ps_free(decoder);
        return nullptr;
    }
    return decoder;
}

const NearWordChoice& Engine::nearWords(const std::string& word) const {
    static const NearWordChoice none;
    const auto it = m_near.find(word);
    return it == m_near.end() ? none : it->second;
}

logmath_s* Engine::logmath() { return ps_get_logmath(m_decoder); }

bool Engine::hasOwnPronunciation(const std::string& word) {
    if (m_addedWords.count(word)) return false;
    prepareWords({word});
    char* phones = ps_lookup_word(m_decoder, word.c_str());
    const bool found = phones != nullptr;
    std::free(phones);
    return found;
}

bool Engine::isPhone(const std::string& phone) const {
    return std::binary_search(m_phones.begin(), m_phones.end(), phone);
}

bool Engine::addPronunciation(const std::string& word, const std::string& phones) {
    prepareWords({word});  // the dictionary's own come first, as if it had been loaded whole
    // Alternatives are word(2), word(3), ...; an identical pronunciation is not added twice.
    for (int n = 1;; ++n) {
        const std::string name = n == 1 ? word : word + "(" + std::to_string(n) + ")";
        char* existing = ps_lookup_word(m_decoder, name.c_str());
        if (!existing) {
            if (ps_add_word(m_decoder, name.c_str(), phones.c_str(), FALSE) < 0) return false;
            if (n == 1) m_addedWords.insert(word);
            return true;
        }
        const bool same = phones == existing;
        std::free(existing);
        if (same) return true;
    }
}

namespace {

std::mutex g_cacheMutex;
using EngineCache = std::map<std::string, std::shared_future<std::shared_ptr<Engine>>>;

void freeEnginesAtExit();

// Never destroyed unless asked: tearing the decoders down is work the exiting process does not need.
EngineCache& cache() {
    static EngineCache* engines = [] {
        if (qEnvironmentVariableIntValue("TERMIX_FREE_AT_EXIT") == 1) std::atexit(freeEnginesAtExit);
        return new EngineCache;
    }();
    return *engines;
}

void freeEnginesAtExit() {
    EngineCache engines;
    {
        std::lock_guard lock(g_cacheMutex);
        engines.swap(cache());
    }
    // A load still running is waited for here, by the last future's destructor.
}

std::shared_future<std::shared_ptr<Engine>> loading(const ModelPaths& paths) {
    std::lock_guard lock(g_cacheMutex);
    auto& engines = cache();
    auto it = engines.find(paths.acousticModel + '\n' + paths.dictionary);
    if (it != engines.end()) return it->second;
    auto future = std::async(std::launch::async, [paths] { return Engine::load(paths); }).share();
    engines.emplace(paths.acousticModel + '\n' + paths.dictionary, future);
    return future;
}

void forget(const ModelPaths& paths) {
    std::lock_guard lock(g_cacheMutex);
    cache().erase(paths.acousticModel + '\n' + paths.dictionary);
}

}  // namespace

void preloadEngine(const std::string& language) {
    if (auto paths = findModel(language)) loading(*paths);
}

std::shared_ptr<Engine> acquireEngine(const std::string& language) {
    auto paths = findModel(language);
    if (!paths) return nullptr;
    auto engine = loading(*paths).get();
    if (!engine) forget(*paths);  // a later connection may try again
    return engine;
}

}  // namespace termix::speechrec
