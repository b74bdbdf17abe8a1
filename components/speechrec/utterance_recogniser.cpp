// One utterance through the grammar search; a phone-loop path means "rejected".
#include "utterance_recogniser.h"

#include <fsg_model.h>
#include <pocketsphinx.h>

#include <QtGlobal>
#include <sstream>

#include "engine.h"
#include "grammar.h"

namespace termix::speechrec {

UtteranceRecogniser::UtteranceRecogniser(std::shared_ptr<Engine> engine, std::vector<ActivePhrase> phrases, bool loop,
                                         double log10Penalty)
    : m_engine(std::move(engine)), m_phrases(std::move(phrases)), m_loop(loop), m_penalty(log10Penalty) {}

UtteranceRecogniser::~UtteranceRecogniser() {
    if (m_running) ps_end_utt(m_engine->decoder());
}

bool UtteranceRecogniser::begin() {
    m_lock = std::unique_lock(m_engine->mutex());
    ps_decoder_t* ps = m_engine->decoder();
    std::vector<std::vector<std::string>> words;
    for (const auto& p : m_phrases) words.push_back(p.words);
    fsg_model_t* fsg = buildGrammar(*m_engine, words, m_loop, m_penalty);
    // The search keeps its own reference to the grammar.
    const bool ok = ps_set_fsg(ps, "termix", fsg) == 0 && ps_set_search(ps, "termix") == 0;
    fsg_model_free(fsg);
    if (!ok || ps_start_utt(ps) < 0) {
        qWarning("speech recogniser: cannot start decoding");
        m_lock.unlock();
        return false;
    }
    m_running = true;
    return true;
}

void UtteranceRecogniser::feed(const int16_t* samples, size_t count) {
    if (m_running && count) ps_process_raw(m_engine->decoder(), samples, count, FALSE, FALSE);
}

std::optional<size_t> UtteranceRecogniser::judge(const std::string& hypothesis) const {
    std::istringstream in(hypothesis);
    std::vector<std::string> words;
    for (std::string w; in >> w;) {
        if (w.rfind("__phone_", 0) == 0) return std::nullopt;  // the phone loop won
        if (auto paren = w.find('('); paren != std::string::npos && paren > 0) w.resize(paren);
        words.push_back(w);
    }
    if (words.empty()) return std::nullopt;
    // Two phrases that fold to the same words: the first activated wins.
    for (size_t i = 0; i < m_phrases.size(); ++i)
        if (m_phrases[i].words == words) return i;
    return std::nullopt;
}

std::string UtteranceRecogniser::partialWords() {
    if (!m_running) return {};
    int32 score = 0;
    const char* hyp = ps_get_hyp(m_engine->decoder(), &score);
    std::string words = hyp ? hyp : "";
    return words.find("__phone_") == std::string::npos ? words : std::string();
}

std::optional<size_t> UtteranceRecogniser::partialPhrase() {
    if (!m_running) return std::nullopt;
    int32 score = 0;
    const char* hyp = ps_get_hyp(m_engine->decoder(), &score);
    return hyp ? judge(hyp) : std::nullopt;
}

RecognitionOutcome UtteranceRecogniser::end() {
    RecognitionOutcome outcome;
    if (!m_running) return outcome;
    ps_decoder_t* ps = m_engine->decoder();
    ps_end_utt(ps);
    m_running = false;
    int32 score = 0;
    const char* hyp = ps_get_hyp(ps, &score);
    outcome.hypothesis = hyp ? hyp : "";
    outcome.phrase = judge(outcome.hypothesis);
    m_lock.unlock();
    return outcome;
}

}  // namespace termix::speechrec
