// A database in WordNet's format, written small for a test.
#pragma once

#include <QString>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace termix::speechrec::test {

// A synset of the fixture: its part ("n", "v", "a", "s", "r"), words and pointers
// {symbol, synset id, source/target}.
struct Pointer {
    std::string symbol, to, sourceTarget = "0000";
};
struct Synset {
    std::string id, type;
    std::vector<std::string> words;
    std::vector<Pointer> pointers;
};

// Writes index.* and data.* the way the database lays them out: a synset a line at the byte
// offset that names it (eight digits, so the lines' lengths do not depend on the offsets), the
// index sorted by lemma with each lemma's synsets in sense order, and a licence head.
inline void writeDatabase(const QString& folder, const std::vector<Synset>& synsets) {
    const std::map<std::string, std::string> file{{"n", "noun"}, {"v", "verb"}, {"a", "adj"}, {"s", "adj"}, {"r", "adv"}};
    const std::string head = "  1 This software and database is being provided to you, the LICENSEE\n  2 \n";
    std::map<std::string, std::uint64_t> offset;
    std::map<std::string, std::string> partOf;
    const auto render = [&](const Synset& s) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%08llu", static_cast<unsigned long long>(offset[s.id]));
        std::string line = std::string(buffer) + " 00 " + s.type + " ";
        std::snprintf(buffer, sizeof buffer, "%02zx", s.words.size());
        line += buffer;
        for (const auto& w : s.words) line += " " + w + " 0";
        std::snprintf(buffer, sizeof buffer, " %03zu", s.pointers.size());
        line += buffer;
        for (const auto& p : s.pointers) {
            std::snprintf(buffer, sizeof buffer, "%08llu", static_cast<unsigned long long>(offset[p.to]));
            line += " " + p.symbol + " " + buffer + " " + partOf.at(p.to) + " " + p.sourceTarget;
        }
        return line + " | a gloss  \n";
    };
    for (const auto& s : synsets) partOf[s.id] = s.type;
    std::map<std::string, std::uint64_t> size;
    for (const auto& s : synsets) {
        std::uint64_t& at = size[file.at(s.type)];
        if (at == 0) at = head.size();
        offset[s.id] = at;
        at += render(s).size();  // offsets are all eight digits: the length is known already
    }
    std::map<std::string, std::string> data;
    std::map<std::string, std::map<std::string, std::vector<std::string>>> index;  // file -> lemma -> synsets
    for (const auto& s : synsets) {
        std::string& d = data[file.at(s.type)];
        if (d.empty()) d = head;
        d += render(s);
        for (auto w : s.words) {
            for (char& c : w) c = char(std::tolower(static_cast<unsigned char>(c)));
            index[file.at(s.type)][w].push_back(s.id);
        }
    }
    for (const char* f : {"noun", "verb", "adj", "adv"}) {
        std::ofstream(QString(folder + "/data." + f).toStdString(), std::ios::binary) << data[f];
        std::ofstream out(QString(folder + "/index." + f).toStdString(), std::ios::binary);
        out << head;
        for (const auto& [lemma, ids] : index[f]) {
            out << lemma << ' ' << f[0] << ' ' << ids.size() << " 0 " << ids.size() << " 0";
            for (const auto& id : ids) {
                char buffer[16];
                std::snprintf(buffer, sizeof buffer, " %08llu", static_cast<unsigned long long>(offset[id]));
                out << buffer;
            }
            out << "  \n";
        }
    }
}

}  // namespace termix::speechrec::test
