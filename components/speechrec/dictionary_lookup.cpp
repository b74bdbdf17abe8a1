// One scan of the dictionary text for a small set of headwords: building an index of all of its
// 134,000 words was most of the recogniser's start-up, and a lesson asks for a few dozen.
#include "dictionary_lookup.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>
#include <unordered_set>

namespace termix::speechrec {
namespace {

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
                                                   const std::vector<std::string>& words) {
    std::ifstream in(dictionaryPath, std::ios::binary);
    if (!in) return std::nullopt;
    Pronunciations found;
    if (words.empty()) return found;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    const std::unordered_set<std::string_view> wanted(words.begin(), words.end());
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at < end) {
        const char* lineEnd = static_cast<const char*>(std::memchr(at, '\n', std::size_t(end - at)));
        if (!lineEnd) lineEnd = end;
        const char* p = at;
        while (p < lineEnd && blank(*p)) ++p;
        const char* headEnd = p;
        while (headEnd < lineEnd && !blank(*headEnd)) ++headEnd;
        const std::string_view word = baseWord(std::string_view(p, std::size_t(headEnd - p)));
        if (!word.empty() && wanted.count(word)) {
            std::string phones = phonesOf(std::string_view(headEnd, std::size_t(lineEnd - headEnd)));
            if (!phones.empty()) found[std::string(word)].push_back(std::move(phones));
        }
        at = lineEnd + 1;
    }
    return found;
}

}  // namespace termix::speechrec
