// Decodes one utterance against the active phrases and judges it.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace termix::speechrec {

class Engine;

struct ActivePhrase {
    std::u16string text;             // exactly as activated
    std::vector<std::string> words;  // folded grammar words
};

struct RecognitionOutcome {
    std::optional<size_t> phrase;  // index into the phrases; nullopt: rejected
    std::string hypothesis;        // the decoder's words, for logs and the benchmark
};

class UtteranceRecogniser {
public:
    // loop/log10Penalty: see buildGrammar.
    UtteranceRecogniser(std::shared_ptr<Engine> engine, std::vector<ActivePhrase> phrases, bool loop,
                        double log10Penalty);
    ~UtteranceRecogniser();
    UtteranceRecogniser(const UtteranceRecogniser&) = delete;
    UtteranceRecogniser& operator=(const UtteranceRecogniser&) = delete;

    // Takes the engine for this utterance (the lock is held until end()); false on failure.
    bool begin();
    void feed(const int16_t* samples, size_t count);
    // The active phrase the words so far complete, if any (the partial hypothesis).
    std::optional<size_t> partialPhrase();
    // The partial hypothesis' words; empty while the best path is the phone loop.
    std::string partialWords();
    RecognitionOutcome end();
    const std::vector<ActivePhrase>& phrases() const { return m_phrases; }

private:
    std::optional<size_t> judge(const std::string& hypothesis) const;
    std::shared_ptr<Engine> m_engine;
    std::vector<ActivePhrase> m_phrases;
    bool m_loop;
    double m_penalty;
    std::unique_lock<std::mutex> m_lock;
    bool m_running = false;
};

}  // namespace termix::speechrec
