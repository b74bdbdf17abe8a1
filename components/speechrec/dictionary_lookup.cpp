// One scan of the dictionary text for a small set of headwords: building an index of all of its
// 134,000 words was most of the recogniser's start-up, and a lesson asks for a few dozen.
#include "dictionary_lookup.h"

#include <algorithm>
#include <bitset>
#include <cstring>
#include <fstream>
#include <string_view>
#include <unordered_set>

namespace termix::speechrec {
namespace {

constexpr std::size_t kBlock = 1 << 16;
constexpr std::size_t kLongWord = 63;  // longer words share one length class

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// "word(2)" -> "word": alternatives belong to their headword.
std::string_view baseWord(std::string_view headword) {
    if (headword.size() > 3 && headword.back() == ')') {
        const std::size_t open = headword.rfind('(');
        if (open != std::string_view::npos && open > 0) return headword.substr(0, open);
    }
    return headword;
}

// The pronunciation part of a dictionary line: the phones, single-spaced, without a comment.
std::string phonesOf(std::string_view rest) {
    const std::size_t comment = rest.find('#');
    if (comment != std::string_view::npos) rest = rest.substr(0, comment);
    std::string phones;
    for (std::size_t i = 0; i < rest.size();) {
        while (i < rest.size() && blank(rest[i])) ++i;
        std::size_t j = i;
        while (j < rest.size() && !blank(rest[j])) ++j;
        if (j > i) {
            if (!phones.empty()) phones += ' ';
            phones.append(rest.substr(i, j - i));
        }
        i = j;
    }
    return phones;
}

}  // namespace

std::optional<Pronunciations> lookUpPronunciations(const std::string& dictionaryPath,
                                                   const std::vector<std::string>& words,
                                                   const CandidateScan& candidates) {
    std::ifstream in(dictionaryPath, std::ios::binary);
    if (!in) return std::nullopt;
    Pronunciations found;
    const bool scanning = candidates.wanted && candidates.into;
    if (words.empty() && !scanning) return found;
    const std::unordered_set<std::string_view> wanted(words.begin(), words.end());
    // Most lines are turned away on their first two bytes, the rest mostly on their length,
    // before any hashing.
    auto byte = [](char c) { return std::size_t(static_cast<unsigned char>(c)); };
    std::bitset<256 * 256> firstPairs;  // a one-letter word admits every byte after it
    std::bitset<kLongWord + 1> lengths;
    for (const auto& w : words) {
        if (w.empty()) continue;
        if (w.size() == 1)
            for (std::size_t b = 0; b < 256; ++b) firstPairs.set(byte(w[0]) << 8 | b);
        else
            firstPairs.set(byte(w[0]) << 8 | byte(w[1]));
        lengths.set(std::min(w.size(), kLongWord));
    }
    auto candidate = [&](std::string_view text, std::size_t p) {
        std::size_t headEnd = p;
        while (headEnd < text.size() && !blank(text[headEnd])) ++headEnd;
        const std::string_view word = baseWord(text.substr(p, headEnd - p));
        if (word.empty() || !candidates.wanted(word)) return;
        std::string phones = phonesOf(text.substr(headEnd));
        if (!phones.empty()) (*candidates.into)[std::string(word)].push_back(std::move(phones));
    };
    auto line = [&](std::string_view text) {
        std::size_t p = 0;
        while (p < text.size() && blank(text[p])) ++p;
        if (p + 1 >= text.size()) return;
        if (!firstPairs.test(byte(text[p]) << 8 | byte(text[p + 1]))) {
            if (scanning) candidate(text, p);
            return;
        }
        std::size_t headEnd = p;
        while (headEnd < text.size() && !blank(text[headEnd])) ++headEnd;
        const std::string_view word = baseWord(text.substr(p, headEnd - p));
        if (!lengths.test(std::min(word.size(), kLongWord)) || !wanted.count(word)) {
            if (scanning) candidate(text, p);
            return;
        }
        std::string phones = phonesOf(text.substr(headEnd));
        if (!phones.empty()) found[std::string(word)].push_back(std::move(phones));
    };
    // Read in blocks, so that the 3 MB file is never held whole.
    std::string block(kBlock, '\0');
    std::string carried;  // a line cut by the block's end
    while (in) {
        in.read(block.data(), std::streamsize(block.size()));
        const std::string_view got(block.data(), std::size_t(in.gcount()));
        if (got.empty()) break;
        std::size_t at = 0;
        if (!carried.empty()) {
            const std::size_t end = got.find('\n');
            carried.append(got.substr(0, end));
            if (end == std::string_view::npos) continue;
            line(carried);
            carried.clear();
            at = end + 1;
        }
        while (at < got.size()) {
            const char* nl = static_cast<const char*>(std::memchr(got.data() + at, '\n', got.size() - at));
            if (!nl) {
                carried.assign(got.substr(at));
                break;
            }
            const std::size_t end = std::size_t(nl - got.data());
            line(got.substr(at, end - at));
            at = end + 1;
        }
    }
    if (in.bad()) return std::nullopt;
    if (!carried.empty()) line(carried);
    return found;
}

}  // namespace termix::speechrec
