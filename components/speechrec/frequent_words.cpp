// Reading the unigram probabilities of the language model that ships with the acoustic model.
#include "frequent_words.h"

#include <logmath.h>
#include <ngram_model.h>

#include <algorithm>
#include <filesystem>
#include <utility>

namespace termix::speechrec {

namespace {

// Ranks the words of a binary language model by unigram probability. The model is sought in the
// dictionary's own folder, its word ids are walked once, and the copied words are sorted and cut
// to the count. A missing folder or an unreadable model gives an empty list.
std::string modelBeside(const std::string& dictionaryPath) {
    std::error_code error;
    const auto folder = std::filesystem::path(dictionaryPath).parent_path();
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        const bool model = name.size() > 7 && name.compare(name.size() - 7, 7, ".lm.bin") == 0;
        if (model && name.find("phone") == std::string::npos && entry.is_regular_file(error))
            found.push_back(entry.path().string());
    }
    // Directory order is unspecified; sorting makes the choice repeatable when several models fit.
    std::sort(found.begin(), found.end());
    return found.empty() ? std::string() : found.front();
}

}  // namespace

std::vector<std::string> frequentWords(const std::string& dictionaryPath, std::size_t count) {
    const std::string path = modelBeside(dictionaryPath);
    if (path.empty() || count == 0) return {};
    logmath_t* lmath = logmath_init(1.0001, 0, 0);
    ngram_model_t* model = lmath ? ngram_model_read(nullptr, path.c_str(), NGRAM_BIN, lmath) : nullptr;
    std::vector<std::pair<int32, std::string>> words;
    if (model) {
        // The first count is that of the unigrams, whose word ids run from 0 to n - 1.
        const int32 n = int32(ngram_model_get_counts(model)[0]);
        for (int32 wid = 0; wid < n; ++wid) {
            const char* word = ngram_word(model, wid);
            if (!word || !*word || word[0] == '<' || word[0] == '[' || word[0] == '+') continue;
            int32 used = 0;
            // The word is copied because its text belongs to the model, freed before the sort.
            words.emplace_back(ngram_ng_prob(model, wid, nullptr, 0, &used), word);
        }
        ngram_model_free(model);
    }
    if (lmath) logmath_free(lmath);
    // Stable, so equally likely words keep their id order.
    std::stable_sort(words.begin(), words.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> out;
    for (std::size_t i = 0; i < words.size() && i < count; ++i) out.push_back(std::move(words[i].second));
    return out;
}

}  // namespace termix::speechrec
