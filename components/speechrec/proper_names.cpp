// Reading given names and a spelling word list (either may be gzipped).
#include "proper_names.h"

#include <zlib.h>

#include <cstring>
#include <functional>

namespace termix::speechrec {

namespace {

// Calls each with every line of the file, without its line end; false when it cannot be opened.
bool forEachLine(const std::string& path, const std::function<void(std::string&&)>& each) {
    if (path.empty()) return false;
    gzFile in = gzopen(path.c_str(), "rb");  // reads a plain file as it is
    if (!in) return false;
    char buffer[512];
    std::string line;
    std::size_t read = 0;
    while (read < kMaxWordListBytes && gzgets(in, buffer, sizeof buffer)) {
        const std::size_t n = std::strlen(buffer);
        read += n;
        line.append(buffer, n);
        if (line.empty() || line.back() != '\n') continue;  // a line longer than the buffer goes on
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        if (!line.empty()) each(std::move(line));
        line.clear();
    }
    if (!line.empty()) each(std::move(line));
    gzclose(in);
    return true;
}

std::string lowerAscii(std::string word) {
    for (char& c : word)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return word;
}

}  // namespace

std::unordered_set<std::string> properNames(const std::string& namesPath, const std::string& wordListPath) {
    std::unordered_set<std::string> names;
    forEachLine(namesPath, [&](std::string&& name) { names.insert(lowerAscii(std::move(name))); });
    if (names.empty()) return names;
    // The word list is long (some 100,000 lines) and the names few: only the names are kept.
    std::size_t lines = 0;
    const bool listed = forEachLine(wordListPath, [&](std::string&& word) {
        ++lines;
        names.erase(word);
    });
    if (!listed || lines == 0) names.clear();  // without the word list a name could as well be a word
    return names;
}

}  // namespace termix::speechrec
