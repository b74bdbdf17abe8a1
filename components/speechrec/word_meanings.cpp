// WordNet's files: index.<part> is sorted by lemma, one line a lemma with the byte offsets of its
// synsets (the most common sense first); data.<part> holds a synset a line at that offset, with
// its words and its pointers to other synsets (wndb(5WN)).
#include "word_meanings.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace termix::speechrec {

namespace {

constexpr const char* kPartNames[] = {"noun", "verb", "adj", "adv"};

int partOf(std::string_view symbol) {
    if (symbol == "n") return 0;
    if (symbol == "v") return 1;
    if (symbol == "a" || symbol == "s") return 2;
    if (symbol == "r") return 3;
    return -1;
}

// The line that starts at the stream's position, without its end; false past the end or when it
// runs on beyond the limit.
bool readLine(std::ifstream& in, std::string& line) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) return !line.empty();
        if (c == '\n') return true;
        if (line.size() >= WordMeanings::kMaxLineBytes) return false;
        line.push_back(char(c));
    }
}

std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t end = std::min(line.find(' ', at), line.size());
        if (end > at) out.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

bool number(std::string_view text, int base, std::uint64_t& out) {
    if (text.empty() || text.size() > 16) return false;
    const std::string s(text);
    char* end = nullptr;
    out = std::strtoull(s.c_str(), &end, base);
    return end == s.c_str() + s.size();
}

std::string lower(std::string_view word) {
    std::string out(word);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

// A word a learner can say as one: letters and apostrophes ("o'clock"), not a collocation.
bool oneWord(const std::string& word) {
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '\''; });
}

void addOnce(std::vector<std::string>& to, std::string word, const std::string& self) {
    if (word != self && oneWord(word) && std::find(to.begin(), to.end(), word) == to.end()) to.push_back(std::move(word));
}

}  // namespace

WordMeanings::WordMeanings(const std::string& folder) {
    if (folder.empty()) return;
    bool all = true;
    for (int p = 0; p < 4; ++p) {
        const std::filesystem::path dir(folder);
        Part& part = m_parts[p];
        part.index.open(dir / (std::string("index.") + kPartNames[p]), std::ios::binary);
        part.data.open(dir / (std::string("data.") + kPartNames[p]), std::ios::binary);
        std::error_code ec;
        part.indexSize = std::filesystem::file_size(dir / (std::string("index.") + kPartNames[p]), ec);
        all = all && part.index && part.data && !ec;
    }
    m_available = all;
}

std::vector<std::uint64_t> WordMeanings::senses(int p, const std::string& lemma) {
    Part& part = m_parts[p];
    std::string line;
    // The lemma of the first line that starts after pos (or at 0); the licence lines at the head
    // of the file start with a space and sort before every lemma.
    const auto lemmaAfter = [&](std::uint64_t pos, std::string& lemmaOut) {
        part.index.clear();
        part.index.seekg(std::streamoff(pos));
        if (pos > 0 && !readLine(part.index, line)) return false;
        if (!readLine(part.index, line)) return false;
        lemmaOut = line.empty() || line[0] == ' ' ? std::string() : std::string(line.substr(0, line.find(' ')));
        return true;
    };
    std::uint64_t lo = 0, hi = part.indexSize;
    std::string at;
    while (hi - lo > 1) {
        const std::uint64_t mid = lo + (hi - lo) / 2;
        if (lemmaAfter(mid, at) && at < lemma) lo = mid;
        else hi = mid;
    }
    // The line after lo sorts before the lemma (or lo is the start): the lemma, if there, is one
    // of the next few lines.
    part.index.clear();
    part.index.seekg(std::streamoff(lo));
    if (lo > 0 && !readLine(part.index, line)) return {};
    for (int i = 0; i < 8 && readLine(part.index, line); ++i) {
        if (line.empty() || line[0] == ' ') continue;
        const auto f = fields(line);
        if (f.empty() || f[0] < lemma) continue;
        if (f[0] != lemma) return {};
        // lemma pos synset_cnt p_cnt [ptr_symbol...] sense_cnt tagsense_cnt synset_offset...
        std::uint64_t synsets = 0, pointers = 0;
        if (f.size() < 4 || !number(f[2], 10, synsets) || !number(f[3], 10, pointers)) return {};
        const std::size_t first = 4 + pointers + 2;
        if (first + synsets > f.size()) return {};
        std::vector<std::uint64_t> out;
        for (std::size_t k = 0; k < synsets; ++k) {
            std::uint64_t offset = 0;
            if (number(f[first + k], 10, offset)) out.push_back(offset);
        }
        return out;
    }
    return {};
}

bool WordMeanings::read(int p, std::uint64_t offset, Synset& out) {
    Part& part = m_parts[p];
    part.data.clear();
    part.data.seekg(std::streamoff(offset));
    std::string line;
    if (!part.data || !readLine(part.data, line)) return false;
    const auto f = fields(std::string_view(line).substr(0, line.find(" | ")));
    // synset_offset lex_filenum ss_type w_cnt [word lex_id...] p_cnt [ptr...] ...
    std::uint64_t self = 0, words = 0, pointers = 0;
    if (f.size() < 4 || !number(f[0], 10, self) || self != offset || f[2].size() != 1 || !number(f[3], 16, words))
        return false;
    out = Synset{f[2][0], {}, {}};
    std::size_t k = 4;
    for (std::uint64_t w = 0; w < words; ++w, k += 2) {
        if (k + 1 >= f.size()) return false;
        out.words.push_back(lower(f[k].substr(0, f[k].find('('))));
    }
    if (k >= f.size() || !number(f[k], 10, pointers)) return false;
    ++k;
    for (std::uint64_t i = 0; i < pointers; ++i, k += 4) {
        if (k + 3 >= f.size()) return false;
        std::uint64_t to = 0, sourceTarget = 0;
        const int toPart = partOf(f[k + 2]);
        if (!number(f[k + 1], 10, to) || toPart < 0 || f[k + 3].size() != 4 || !number(f[k + 3], 16, sourceTarget))
            return false;
        out.pointers.push_back({std::string(f[k]), to, toPart, int(sourceTarget >> 8), int(sourceTarget & 0xff)});
    }
    return true;
}

void WordMeanings::relatedOfBase(const std::string& base, const std::string& ending, const MeaningLimits& limits,
                                 RelatedWords& out) {
    const std::string self = base + ending;
    const auto add = [&](std::vector<std::string>& to, const std::string& word) { addOnce(to, word + ending, self); };
    std::vector<std::uint64_t> offsets[4];
    int main = 0;  // the part of speech with the most senses
    for (int p = 0; p < 4; ++p) {
        offsets[p] = senses(p, base);
        if (offsets[p].size() > offsets[main].size()) main = p;
    }
    for (int p = 0; p < 4; ++p) {
        if (offsets[p].size() > limits.senses) offsets[p].resize(limits.senses);
        for (const std::uint64_t offset : offsets[p]) {
            Synset synset;
            if (!read(p, offset, synset)) continue;
            // An instance (a city, a saint) is a proper noun: "nice", "john".
            if (std::any_of(synset.pointers.begin(), synset.pointers.end(), [](const Pointer& q) { return q.symbol == "@i"; }))
                continue;
            const auto me = std::find(synset.words.begin(), synset.words.end(), base);
            if (me == synset.words.end()) continue;
            const int myNumber = int(me - synset.words.begin()) + 1;
            // The words of the kind's narrow members, or none when the kind is broad; only in the
            // word's main part of speech ("much" is an adverb first: "lot", a noun's sister, is no
            // near miss of "very much", and fitted a right one better).
            const auto sistersUnder = [&](const Synset& kind, const char* member) {
                if (p != main) return;
                std::vector<const Pointer*> members;
                for (const auto& q : kind.pointers)
                    if (q.symbol == member) members.push_back(&q);
                if (members.size() > limits.maxSisters) return;
                for (const Pointer* q : members) {
                    if (q->part == p && q->offset == offset) continue;  // the word's own synset
                    Synset sister;
                    if (read(q->part, q->offset, sister))
                        for (const auto& w : sister.words) add(out.sisters, w);
                }
            };
            for (const auto& q : synset.pointers) {
                Synset other;
                if (q.symbol == "!" && (q.source == 0 || q.source == myNumber)) {
                    if (!read(q.part, q.offset, other)) continue;
                    if (q.target > 0 && std::size_t(q.target) <= other.words.size()) add(out.opposites, other.words[q.target - 1]);
                    else
                        for (const auto& w : other.words) add(out.opposites, w);
                } else if (q.symbol == "@") {
                    if (read(q.part, q.offset, other)) sistersUnder(other, "~");
                } else if (q.symbol == "&" && synset.type == 's') {
                    // A satellite adjective ("two", "hot" as "torrid"): its head's other
                    // satellites are its sisters, the head's antonyms its opposites.
                    if (!read(q.part, q.offset, other)) continue;
                    sistersUnder(other, "&");
                    for (const auto& h : other.pointers) {
                        Synset opposite;
                        if (h.symbol == "!" && read(h.part, h.offset, opposite))
                            for (const auto& w : opposite.words) add(out.opposites, w);
                    }
                }
            }
        }
    }
}

RelatedWords WordMeanings::related(std::string_view word, const MeaningLimits& limits) {
    RelatedWords out;
    if (!m_available) return out;
    const std::string w = lower(word);
    if (!oneWord(w)) return out;
    relatedOfBase(w, "", limits, out);
    // Not in the database as it stands: an inflected form of a word that is, with the related
    // words given its ending ("opens": "closes"; "closed" is a word of its own there).
    for (const char* ending : {"s", "es", "ed", "d", "ing"}) {
        if (!out.opposites.empty() || !out.sisters.empty()) break;
        const std::string e(ending);
        if (w.size() < e.size() + 3 || w.compare(w.size() - e.size(), e.size(), e) != 0) continue;
        relatedOfBase(w.substr(0, w.size() - e.size()), e, limits, out);
    }
    // An antonym is not also a sister.
    std::erase_if(out.sisters, [&](const std::string& s) {
        return std::find(out.opposites.begin(), out.opposites.end(), s) != out.opposites.end();
    });
    return out;
}

}  // namespace termix::speechrec
