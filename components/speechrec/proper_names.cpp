// Reading proper names off a spelling word list.
#include "proper_names.h"

#include <fstream>

namespace termix::speechrec {

namespace {

bool isCapital(char c) { return c >= 'A' && c <= 'Z'; }

std::string lowerAscii(std::string word) {
    for (char& c : word)
        if (isCapital(c)) c = char(c - 'A' + 'a');
    return word;
}

}  // namespace

std::unordered_set<std::string> properNames(const std::string& wordListPath) {
    if (wordListPath.empty()) return {};
    std::ifstream in(wordListPath, std::ios::binary);
    std::unordered_set<std::string> capitalised, plain;
    std::size_t read = 0;
    for (std::string line; read < kMaxWordListBytes && std::getline(in, line);) {
        read += line.size() + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        // Only a capital ASCII letter first marks a name: the dictionaries fold nothing else.
        if (isCapital(line[0])) capitalised.insert(lowerAscii(std::move(line)));
        else plain.insert(std::move(line));
    }
    std::unordered_set<std::string> names;
    for (const auto& word : capitalised)
        if (!plain.count(word)) names.insert(word);
    return names;
}

}  // namespace termix::speechrec
