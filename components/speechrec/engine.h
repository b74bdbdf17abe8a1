// One loaded PocketSphinx decoder (acoustic model and dictionary), shared process-wide.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "language_models.h"
#include "near_words.h"

struct ps_decoder_s;
struct logmath_s;

namespace termix::speechrec {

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
    logmath_s* logmath();

    // The context-independent phones of the model (silence and fillers aside), and the dictionary
    // word that stands for each in the rejection phone loop.
    const std::vector<std::string>& phones() const { return m_phones; }
    static std::string phoneWord(const std::string& phone) { return "__phone_" + phone; }

    // Under the lock. Takes the dictionary's pronunciations of these words into the decoder, in one
    // pass over the dictionary for all that were not asked for before.
    void prepareWords(const std::vector<std::string>& words);
    // Under the lock. The real words a learner may say in place of this word (near_words.h), chosen
    // in the pass that first prepared it, from the dictionary's words that the language model
    // beside it knows; their pronunciations are in the decoder. Empty for a word not prepared or
    // not in the dictionary.
    // The neighbours in sound come first (NearWordFinder::Choice).
    const NearWordChoice& nearWords(const std::string& word) const;
    // Under the lock. True when the word has a pronunciation of the dictionary itself
    // (not one that a phrase list added).
    bool hasOwnPronunciation(const std::string& word);
    // Under the lock. Adds a pronunciation (as an alternative when the word has others);
    // false when the decoder refuses it.
    bool addPronunciation(const std::string& word, const std::string& phones);
    bool isPhone(const std::string& phone) const;

    double loadSeconds() const { return m_loadSeconds; }
    const ModelPaths& paths() const { return m_paths; }

private:
    Engine();
    std::mutex m_mutex;
    ps_decoder_s* m_decoder = nullptr;
    ps_decoder_s* m_loopDecoder = nullptr;
    bool m_loopFailed = false;
    ps_decoder_s* m_competitorDecoder = nullptr;
    bool m_competitorFailed = false;
    ModelPaths m_paths;
    std::vector<std::string> m_phones;
    std::set<std::string> m_addedWords;
    std::set<std::string> m_pulled;  // words asked of the dictionary, found or not
    std::map<std::string, NearWordChoice> m_near;  // a prepared word -> its competitors
    // The candidates for competitors (the language model's words that the dictionary has, and
    // every prepared word), gathered in the first pass and kept (some 20,000 words).
    std::unique_ptr<NearWordFinder> m_finder;
    double m_loadSeconds = 0;
};

// The process-wide cache: one Engine per model folder, loaded once and kept for the process. At
// exit the engines are left to the system (freeing one costs some 10 ms); TERMIX_FREE_AT_EXIT=1
// frees them, for leak checkers.
// Starts loading the language's model in a background thread (no-op if cached or unknown).
void preloadEngine(const std::string& language);
// The engine for the language, waiting for a load in progress; nullptr: no model or it failed.
std::shared_ptr<Engine> acquireEngine(const std::string& language);

}  // namespace termix::speechrec
