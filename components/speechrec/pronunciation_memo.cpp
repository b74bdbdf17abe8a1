// The memo of pronunciations looked up before, one text file per dictionary in the user's cache folder:
//   termix pronunciation memo 1
//   <dictionary path> TAB <size> TAB <modification time, ns>
//   <word> [TAB <pronunciation>]...      (no pronunciation: the dictionary lacks the word)
#include "pronunciation_memo.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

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
    std::ifstream in(m_file, std::ios::binary);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return;
    if (!std::getline(in, line) || line != m_dictionary + '\t' + m_identity) return;
    while (std::getline(in, line) && m_known.size() < kMaxWords) {
        std::vector<std::string> fields = splitTabs(line);
        std::string word = std::move(fields.front());
        if (word.empty()) continue;
        fields.erase(fields.begin());
        m_known[std::move(word)] = std::move(fields);
    }
}

std::optional<Pronunciations> PronunciationMemo::lookUp(const std::vector<std::string>& words) {
    const std::lock_guard lock(m_mutex);
    Pronunciations found;
    std::vector<std::string> unknown;
    for (const auto& word : words) {
        const auto it = m_known.find(word);
        if (it == m_known.end()) unknown.push_back(word);
        else if (!it->second.empty()) found[word] = it->second;
    }
    if (unknown.empty()) return found;
    const auto looked = lookUpPronunciations(m_dictionary, unknown);
    if (!looked) return std::nullopt;
    for (const auto& [word, pronunciations] : *looked) found[word] = pronunciations;
    if (m_file.empty()) return found;
    // A dictionary changed since the memo was read makes all of it doubtful: begin afresh.
    const std::string now = identityOf(m_dictionary);
    if (now != m_identity) {
        m_known.clear();
        m_identity = now;
    }
    if (m_known.size() + unknown.size() > kMaxWords) m_known.clear();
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
    std::ostringstream text;
    text << kHeader << '\n' << m_dictionary << '\t' << m_identity << '\n';
    for (const auto& [word, pronunciations] : m_known) {
        if (!storable(word)) continue;
        std::string line = word;
        bool ok = true;
        for (const auto& p : pronunciations) {
            ok = ok && storable(p) && !p.empty();
            line += '\t' + p;
        }
        if (ok) text << line << '\n';
    }
    // Written whole under a name of this process, then moved into place: a reader never sees half.
    const std::string temporary = m_file + '.' + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text.str();
        if (!out.flush()) {
            fs::remove(temporary, ec);
            return;
        }
    }
    ::chmod(temporary.c_str(), 0600);
    fs::rename(temporary, m_file, ec);
    if (ec) fs::remove(temporary, ec);
}

}  // namespace termix::speechrec
