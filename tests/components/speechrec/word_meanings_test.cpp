// Words of a related meaning read from a database in WordNet's format, built here small.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <map>

#include "word_meanings.h"

using namespace termix::speechrec;

namespace {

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
void writeDatabase(const QString& folder, const std::vector<Synset>& synsets) {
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

}  // namespace

TEST(WordMeanings, OppositesAndSistersOfANarrowKindNotOfABroadOneNorOfAProperNoun) {
    QTemporaryDir dir;
    std::vector<Synset> synsets{
        {"drink", "n", {"beverage"}, {{"~", "coffee"}, {"~", "tea"}, {"~", "milk"}}},
        {"coffee", "n", {"coffee", "java"}, {{"@", "drink"}}},
        {"tea", "n", {"tea"}, {{"@", "drink"}}},
        {"milk", "n", {"milk"}, {{"@", "drink"}}},
        // A kind with more members than the limit (3 in this test) brings no sisters.
        {"thing", "n", {"thing"}, {{"~", "cup"}, {"~", "box"}, {"~", "bag"}, {"~", "pot"}}},
        {"cup", "n", {"cup"}, {{"@", "thing"}}},
        {"box", "n", {"box"}, {{"@", "thing"}}},
        {"bag", "n", {"bag"}, {{"@", "thing"}}},
        {"pot", "n", {"pot"}, {{"@", "thing"}}},
        // An instance is a proper noun: the city, not the adjective's kind.
        {"town", "n", {"city"}, {{"~i", "nicecity"}, {"~i", "paris"}}},
        {"nicecity", "n", {"Nice"}, {{"@i", "town"}}},
        {"paris", "n", {"Paris"}, {{"@i", "town"}}},
        // A lexical antonym names its words: "open" against "close", not "shut".
        {"open", "v", {"open"}, {{"!", "close", "0101"}}},
        {"close", "v", {"close", "shut"}, {{"!", "open", "0101"}}},
        // A satellite's sisters are its head's other satellites, its opposites the head's antonyms.
        {"hot", "a", {"hot"}, {{"!", "cold", "0101"}, {"&", "torrid"}, {"&", "sultry"}}},
        {"cold", "a", {"cold"}, {{"!", "hot", "0101"}}},
        {"torrid", "s", {"torrid"}, {{"&", "hot"}}},
        {"sultry", "s", {"sultry(a)"}, {{"&", "hot"}}},
    };
    writeDatabase(dir.path(), synsets);
    WordMeanings meanings(dir.path().toStdString());
    ASSERT_TRUE(meanings.available());
    MeaningLimits limits;
    limits.maxSisters = 3;

    const auto coffee = meanings.related("coffee", limits);
    EXPECT_TRUE(coffee.opposites.empty());
    EXPECT_EQ(coffee.sisters, (std::vector<std::string>{"tea", "milk"}));  // not itself nor "java", its synonym
    EXPECT_TRUE(meanings.related("cup", limits).sisters.empty());
    EXPECT_TRUE(meanings.related("nice", limits).sisters.empty());

    const auto open = meanings.related("Open", limits);  // in any case
    EXPECT_EQ(open.opposites, std::vector<std::string>{"close"});
    const auto close = meanings.related("shut", limits);  // the antonym is "close"'s, not "shut"'s
    EXPECT_TRUE(close.opposites.empty());

    const auto torrid = meanings.related("torrid", limits);
    EXPECT_EQ(torrid.opposites, std::vector<std::string>{"cold"});
    EXPECT_EQ(torrid.sisters, std::vector<std::string>{"sultry"});  // its marker "(a)" dropped
    EXPECT_EQ(meanings.related("hot", limits).opposites, std::vector<std::string>{"cold"});

    // An inflected word is looked up by its base form; its related words get its ending.
    EXPECT_EQ(meanings.related("opens", limits).opposites, std::vector<std::string>{"closes"});
    EXPECT_EQ(meanings.related("teas", limits).sisters, (std::vector<std::string>{"coffees", "javas", "milks"}));
    // Unknown words, collocations and empty text have none.
    for (const char* w : {"zebra", "ice tea", "", "x"}) {
        const auto none = meanings.related(w, limits);
        EXPECT_TRUE(none.opposites.empty() && none.sisters.empty()) << w;
    }
}

TEST(WordMeanings, OnlyTheCommonSensesAndSistersInTheWordsMainPart) {
    QTemporaryDir dir;
    std::vector<Synset> synsets{
        // "much" is an adverb in two senses and a noun in one: the noun's sister "lot" is no
        // near miss of it, the adverb's antonym is.
        {"quantity", "n", {"quantity"}, {{"~", "muchness"}, {"~", "lot"}}},
        {"muchness", "n", {"much"}, {{"@", "quantity"}}},
        {"lot", "n", {"lot"}, {{"@", "quantity"}}},
        {"much1", "r", {"much"}, {{"!", "little1", "0101"}}},
        {"little1", "r", {"little"}, {{"!", "much1", "0101"}}},
        {"much2", "r", {"much"}, {}},
        // The third sense of "bank" is past the limit of two.
        {"bank1", "n", {"bank"}, {{"!", "shore", "0101"}}},
        {"shore", "n", {"shore"}, {}},
        {"bank2", "n", {"bank"}, {}},
        {"bank3", "n", {"bank"}, {{"!", "river", "0101"}}},
        {"river", "n", {"river"}, {}},
    };
    writeDatabase(dir.path(), synsets);
    WordMeanings meanings(dir.path().toStdString());
    const auto much = meanings.related("much");
    EXPECT_EQ(much.opposites, std::vector<std::string>{"little"});
    EXPECT_TRUE(much.sisters.empty());
    const auto bank = meanings.related("bank");
    EXPECT_EQ(bank.opposites, std::vector<std::string>{"shore"});
}

TEST(WordMeanings, AMissingOrBrokenDatabaseHasNoWords) {
    EXPECT_FALSE(WordMeanings("").available());
    QTemporaryDir dir;
    EXPECT_FALSE(WordMeanings(dir.path().toStdString()).available());
    EXPECT_TRUE(WordMeanings(dir.path().toStdString()).related("coffee").sisters.empty());
    // Offsets that point into the middle of a line, pointers cut short, a line that never ends.
    const std::string first = "00000000 00 n 01 coffee 0 002 @ 00000099 n 0000 !\n";
    char tea[64];
    std::snprintf(tea, sizeof tea, "tea n 1 0 1 0 %08zu\n", first.size());
    for (const char* f : {"noun", "verb", "adj", "adv"}) {
        std::ofstream(QString(dir.path() + "/index." + f).toStdString(), std::ios::binary)
            << "  1 licence\ncoffee n 2 0 2 0 00000003 00000000\n" << tea;
        std::ofstream(QString(dir.path() + "/data." + f).toStdString(), std::ios::binary)
            << first << std::string(WordMeanings::kMaxLineBytes + 10, 'x');
    }
    WordMeanings broken(dir.path().toStdString());
    ASSERT_TRUE(broken.available());
    for (const char* w : {"coffee", "tea"}) {
        const auto none = broken.related(w);
        EXPECT_TRUE(none.opposites.empty() && none.sisters.empty()) << w;
    }
}
