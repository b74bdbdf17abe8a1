// The memo of pronunciations looked up before, one text file per dictionary in the user's cache folder:
//   termix pronunciation memo 1
//   <dictionary path> TAB <size> TAB <modification time, ns>
//   <word> [TAB <pronunciation>]...      (no pronunciation: the dictionary lacks the word)
#include "pronunciation_memo.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

namespace termix::speechrec {

namespace {

namespace fs = std::filesystem;

constexpr const char* kHeader = "termix pronunciation memo 1";
// A memo past these is read as none and begun afresh: it is a cache, not a record.
constexpr std::uintmax_t kMaxMemoBytes = 4 * 1024 * 1024;
constexpr std::size_t kMaxWords = 20000;

std::string cacheFolder() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return (fs::path(xdg) / "termix").string();
    if (const char* home = std::getenv("HOME"); home && *home) return (fs::path(home) / ".cache" / "termix").string();
    return {};
}

// Size and modification time, to the nanosecond; "" when the file cannot be seen.
std::string identityOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return std::to_string(st.st_size) + '\t' + std::to_string(st.st_mtim.tv_sec) + '.' +
           std::to_string(st.st_mtim.tv_nsec);
}

std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t at = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', at);
        fields.push_back(line.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
        if (tab == std::string::npos) return fields;
        at = tab + 1;
    }
}

bool storable(const std::string& text) { return text.find_first_of("\t\n\r") == std::string::npos; }

// The memo file's first two lines: what it is and which dictionary, as it was, it remembers.
std::string headerOf(const std::string& dictionary, const std::string& identity) {
    return std::string(kHeader) + '\n' + dictionary + '\t' + identity + '\n';
}

// The line that starts at start (every kept line ends in a line end) and its word.
std::string_view lineAt(std::string_view text, std::uint32_t start) {
    return text.substr(start, text.find('\n', start) - start);
}
std::string_view wordOf(std::string_view line) { return line.substr(0, line.find('\t')); }

}  // namespace

std::string PronunciationMemo::fileFor(const std::string& dictionaryPath) {
    const std::string folder = cacheFolder();
    if (folder.empty()) return {};
    char name[64];
    std::snprintf(name, sizeof name, "pronunciations-%016zx.txt", std::hash<std::string>{}(dictionaryPath));
    return (fs::path(folder) / name).string();
}

PronunciationMemo::PronunciationMemo(std::string dictionaryPath) : m_dictionary(std::move(dictionaryPath)) {
    if (const char* memo = std::getenv("TERMIX_PRONUNCIATION_MEMO"); memo && std::string(memo) == "0") return;
    m_identity = identityOf(m_dictionary);
    m_file = fileFor(m_dictionary);
    if (m_identity.empty() || m_file.empty()) return;
    std::error_code ec;
    const auto size = fs::file_size(m_file, ec);
    if (ec || size > kMaxMemoBytes) return;
    std::string text(static_cast<std::size_t>(size), '\0');
    std::ifstream in(m_file, std::ios::binary);
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) return;
    const std::string head = headerOf(m_dictionary, m_identity);
    if (text.compare(0, head.size(), head) != 0) return;
    // Only where the lines start is found now; a line is split when a look-up asks for its word.
    for (std::size_t at = head.size(); at < text.size() && m_lineStarts.size() < kMaxWords;) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string::npos) break;  // a line without its end was cut short
        if (end > at && text[at] != '\t') m_lineStarts.push_back(static_cast<std::uint32_t>(at));
        at = end + 1;
    }
    m_text = std::move(text);
}

std::optional<std::vector<std::string>> PronunciationMemo::fromFile(std::string_view word) const {
    const auto it = std::lower_bound(m_lineStarts.begin(), m_lineStarts.end(), word,
                                     [&](std::uint32_t start, std::string_view w) { return wordOf(lineAt(m_text, start)) < w; });
    if (it == m_lineStarts.end() || wordOf(lineAt(m_text, *it)) != word) return std::nullopt;
    std::vector<std::string> fields = splitTabs(std::string(lineAt(m_text, *it)));
    fields.erase(fields.begin());
    return fields;
}

std::optional<Pronunciations> PronunciationMemo::lookUp(const std::vector<std::string>& words) {
    const std::lock_guard lock(m_mutex);
    Pronunciations found;
    std::vector<std::string> unknown;
    for (const auto& word : words) {
        std::optional<std::vector<std::string>> known;
        if (const auto it = m_known.find(word); it != m_known.end()) known = it->second;
        else known = fromFile(word);
        if (!known) unknown.push_back(word);
        else if (!known->empty()) found[word] = std::move(*known);
    }
    if (unknown.empty()) return found;
    const auto looked = lookUpPronunciations(m_dictionary, unknown);
    if (!looked) return std::nullopt;
    for (const auto& [word, pronunciations] : *looked) found[word] = pronunciations;
    if (m_file.empty()) return found;
    // A dictionary changed since the memo was read makes all of it doubtful: begin afresh.
    const std::string now = identityOf(m_dictionary);
    if (now != m_identity || m_lineStarts.size() + m_known.size() + unknown.size() > kMaxWords) {
        m_known.clear();
        m_text.clear();
        m_lineStarts.clear();
        m_identity = now;
    }
    for (const auto& word : unknown) {
        const auto it = looked->find(word);
        m_known[word] = it == looked->end() ? std::vector<std::string>() : it->second;
    }
    save();
    return found;
}

void PronunciationMemo::save() const {
    std::error_code ec;
    fs::create_directories(fs::path(m_file).parent_path(), ec);
    if (ec) return;
    // The file's lines as they were and the words looked up since, sorted by word for fromFile.
    std::map<std::string_view, std::string> lines;
    for (const auto& [word, pronunciations] : m_known) {
        if (!storable(word)) continue;
        std::string line = word;
        bool ok = true;
        for (const auto& p : pronunciations) {
            ok = ok && storable(p) && !p.empty();
            line += '\t' + p;
        }
        if (ok) lines.emplace(word, std::move(line));
    }
    for (const std::uint32_t start : m_lineStarts) {
        const std::string_view line = lineAt(m_text, start);
        lines.emplace(wordOf(line), std::string(line));
    }
    std::string out = headerOf(m_dictionary, m_identity);
    for (const auto& entry : lines) (out += entry.second) += '\n';
    // Written whole under a name of this process, then moved into place: a reader never sees half.
    const std::string temporary = m_file + '.' + std::to_string(::getpid());
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << out;
        if (!file.flush()) {
            fs::remove(temporary, ec);
            return;
        }
    }
    ::chmod(temporary.c_str(), 0600);
    fs::rename(temporary, m_file, ec);
    if (ec) fs::remove(temporary, ec);
}

}  // namespace termix::speechrec
