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

// The phones the dictionary uses. It runs on every model load over some 134,000 entries, so it
// reads the file in one piece and compares short phones as packed numbers.
std::vector<std::string> dictionaryPhones(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    std::vector<std::string> phones;
    std::vector<uint64_t> keys;  // packed phones, in step with `phones`
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::size_t p = at;
        while (p < end && blank(text[p])) ++p;
        while (p < end && !blank(text[p])) ++p;  // the headword
        for (;;) {
            while (p < end && blank(text[p])) ++p;
            if (p >= end) break;
            std::size_t q = p;
            while (q < end && !blank(text[q])) ++q;
            const std::string_view phone(text.data() + p, q - p);
            if (phone == "#") break;  // a trailing comment
            uint64_t key = phone.size();
            for (char c : phone.substr(0, 7)) key = (key << 8) | static_cast<unsigned char>(c);
            const bool packed = phone.size() <= 7;
            const bool known = packed ? std::find(keys.begin(), keys.end(), key) != keys.end()
                                      : std::find(phones.begin(), phones.end(), phone) != phones.end();
            if (!known) {
                phones.emplace_back(phone);
                keys.push_back(packed ? key : 0);
            }
            p = q;
        }
        at = end + 1;
    }
    std::sort(phones.begin(), phones.end());
    return phones;
}

}  // namespace

std::shared_ptr<Engine> Engine::load(const ModelPaths& paths) {
    const auto start = std::chrono::steady_clock::now();
    err_set_logfp(nullptr);  // the decoder's chatter; failures are reported by us
    cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", paths.acousticModel.c_str(), "-dict",
                                   paths.dictionary.c_str(), "-samprate", "16000",
                                   // Noise fillers would let the rejection loop cover speech for free:
                                   // grammars add only silence themselves.
                                   "-fsgusefiller", "no", "-dither", "yes", "-beam", "1e-80", "-pbeam", "1e-80", "-wbeam", "1e-60", nullptr);
    if (!config) return nullptr;
    ps_decoder_t* decoder = ps_init(config);
    cmd_ln_free_r(config);
    if (!decoder) {
        qWarning("speech recogniser: cannot load the model %s", paths.acousticModel.c_str());
        return nullptr;
    }
    std::shared_ptr<Engine> engine(new Engine);
    engine->m_decoder = decoder;
    engine->m_paths = paths;
    engine->m_phones = dictionaryPhones(paths.dictionary);
    for (const auto& phone : engine->m_phones) ps_add_word(decoder, phoneWord(phone).c_str(), phone.c_str(), FALSE);
    engine->m_loadSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return engine;
}

Engine::~Engine() {
    if (m_decoder) ps_free(m_decoder);
}

logmath_s* Engine::logmath() { return ps_get_logmath(m_decoder); }

bool Engine::hasOwnPronunciation(const std::string& word) {
    if (m_addedWords.count(word)) return false;
    char* phones = ps_lookup_word(m_decoder, word.c_str());
    const bool found = phones != nullptr;
    std::free(phones);
    return found;
}

bool Engine::isPhone(const std::string& phone) const {
    return std::binary_search(m_phones.begin(), m_phones.end(), phone);
}

bool Engine::addPronunciation(const std::string& word, const std::string& phones) {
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
