// Loading the decoder, its phone set and the process-wide engine cache.
#include "engine.h"

#include <err.h>
#include <pocketsphinx.h>

#include <QtGlobal>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <cstdint>
#include <string_view>
#include <iterator>
#include <future>
#include <map>
#include <sstream>

namespace termix::speechrec {
namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The pronunciation part of a dictionary line: the phones, without a trailing comment.
std::string_view pronunciationOf(std::string_view rest) {
    const std::size_t comment = rest.find(" #");
    if (comment != std::string_view::npos) rest = rest.substr(0, comment);
    while (!rest.empty() && blank(rest.front())) rest.remove_prefix(1);
    while (!rest.empty() && blank(rest.back())) rest.remove_suffix(1);
    return rest;
}

// A decoder on the model with an empty dictionary and these beams (a search takes its beams from
// the configuration when it is made).
ps_decoder_t* newDecoder(const ModelPaths& paths, const char* beam, const char* wordBeam) {
    cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", paths.acousticModel.c_str(), "-dict",
                                   "/dev/null", "-samprate", "16000",
                                   // Noise fillers would let the rejection loop cover speech for free:
                                   // grammars add only silence themselves.
                                   "-fsgusefiller", "no", "-dither", "no", "-beam", beam, "-pbeam", beam, "-wbeam",
                                   wordBeam, nullptr);
    if (!config) return nullptr;
    ps_decoder_t* decoder = ps_init(config);
    cmd_ln_free_r(config);
    return decoder;
}

}  // namespace

// One pass over some 134,000 entries: the index of headwords and the set of phones. Short phones
// are compared as packed numbers, since a string set made this pass the slowest part of a load.
bool Engine::readDictionary(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    m_dictionary.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const std::string_view text(m_dictionary);
    m_index.reserve(160000);
    std::vector<uint64_t> keys;  // packed phones, in step with m_phones
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::size_t p = at;
        while (p < end && blank(text[p])) ++p;
        const std::size_t headStart = p;
        while (p < end && !blank(text[p])) ++p;
        const std::string_view headword = text.substr(headStart, p - headStart);
        const std::string_view pronunciation = pronunciationOf(text.substr(p, end - p));
        if (!headword.empty() && !pronunciation.empty()) m_index.emplace(headword, pronunciation);
        for (std::size_t q = 0; q < pronunciation.size();) {
            while (q < pronunciation.size() && blank(pronunciation[q])) ++q;
            std::size_t r = q;
            while (r < pronunciation.size() && !blank(pronunciation[r])) ++r;
            const std::string_view phone = pronunciation.substr(q, r - q);
            q = r;
            if (phone.empty()) continue;
            uint64_t key = phone.size();
            for (char c : phone.substr(0, 7)) key = (key << 8) | static_cast<unsigned char>(c);
            const bool packed = phone.size() <= 7;
            const bool known = packed ? std::find(keys.begin(), keys.end(), key) != keys.end()
                                      : std::find(m_phones.begin(), m_phones.end(), phone) != m_phones.end();
            if (!known) {
                m_phones.emplace_back(phone);
                keys.push_back(packed ? key : 0);
            }
        }
        at = end + 1;
    }
    std::sort(m_phones.begin(), m_phones.end());
    return !m_index.empty();
}

void Engine::pullFromDictionary(const std::string& word) {
    if (!m_pulled.insert(word).second) return;
    // Alternatives are word(2), word(3), ... as in the dictionary itself.
    for (int n = 1;; ++n) {
        const std::string name = n == 1 ? word : word + "(" + std::to_string(n) + ")";
        const auto it = m_index.find(name);
        if (it == m_index.end()) return;
        ps_add_word(m_decoder, name.c_str(), std::string(it->second).c_str(), FALSE);
    }
}

std::shared_ptr<Engine> Engine::load(const ModelPaths& paths) {
    const auto start = std::chrono::steady_clock::now();
    err_set_logfp(nullptr);  // the decoder's chatter; failures are reported by us
    // The decoder starts with an empty dictionary: loading all of it into the decoder took most of
    // the load, and a lesson needs only its phrases' words, which come from our own index.
    ps_decoder_t* decoder = newDecoder(paths, "1e-80", "1e-60");
    if (!decoder) {
        qWarning("speech recogniser: cannot load the model %s", paths.acousticModel.c_str());
        return nullptr;
    }
    std::shared_ptr<Engine> engine(new Engine);
    engine->m_decoder = decoder;
    engine->m_paths = paths;
    if (!engine->readDictionary(paths.dictionary)) {
        qWarning("speech recogniser: cannot read the dictionary %s", paths.dictionary.c_str());
        return nullptr;
    }
    for (const auto& phone : engine->m_phones) ps_add_word(decoder, phoneWord(phone).c_str(), phone.c_str(), FALSE);
    engine->m_loadSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return engine;
}

Engine::~Engine() {
    if (m_competitorDecoder) ps_free(m_competitorDecoder);
    if (m_loopDecoder) ps_free(m_loopDecoder);
    if (m_decoder) ps_free(m_decoder);
}

ps_decoder_s* Engine::loopDecoder() {
    if (m_loopDecoder || m_loopFailed) return m_loopDecoder;
    // Far narrower beams than the phrase paths (which must not lose fast speech): with theirs the
    // loop cost more than the phrase decoding itself.
    m_loopDecoder = newDecoder(m_paths, "1e-40", "1e-30");
    m_loopFailed = m_loopDecoder == nullptr;
    if (m_loopDecoder)
        for (const auto& phone : m_phones) ps_add_word(m_loopDecoder, phoneWord(phone).c_str(), phone.c_str(), FALSE);
    return m_loopDecoder;
}

ps_decoder_s* Engine::competitorDecoder(const std::vector<std::vector<std::string>>& phrases) {
    if (!m_competitorDecoder && !m_competitorFailed) {
        // Narrower beams than the phrase decoder: it only decides which phrase was said, and a
        // phrase that falls off here is not rejected for it (see the recogniser).
        m_competitorDecoder = newDecoder(m_paths, "1e-80", "1e-60");
        m_competitorFailed = m_competitorDecoder == nullptr;
    }
    if (!m_competitorDecoder) return nullptr;
    for (const auto& words : phrases)
        for (const auto& word : words)
            for (int n = 1;; ++n) {  // word, word(2), ... as the main decoder has them
                const std::string name = n == 1 ? word : word + "(" + std::to_string(n) + ")";
                char* phones = ps_lookup_word(m_decoder, name.c_str());
                if (!phones) break;
                char* known = ps_lookup_word(m_competitorDecoder, name.c_str());
                if (!known) ps_add_word(m_competitorDecoder, name.c_str(), phones, FALSE);
                std::free(known);
                std::free(phones);
            }
    return m_competitorDecoder;
}

logmath_s* Engine::logmath() { return ps_get_logmath(m_decoder); }

bool Engine::hasOwnPronunciation(const std::string& word) {
    if (m_addedWords.count(word)) return false;
    pullFromDictionary(word);
    char* phones = ps_lookup_word(m_decoder, word.c_str());
    const bool found = phones != nullptr;
    std::free(phones);
    return found;
}

bool Engine::isPhone(const std::string& phone) const {
    return std::binary_search(m_phones.begin(), m_phones.end(), phone);
}

bool Engine::addPronunciation(const std::string& word, const std::string& phones) {
    pullFromDictionary(word);  // the dictionary's own come first, as if it had been loaded whole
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
std::map<std::string, std::shared_future<std::shared_ptr<Engine>>>& cache() {
    static std::map<std::string, std::shared_future<std::shared_ptr<Engine>>> engines;
    return engines;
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
