// Words of a related meaning read from a database in WordNet's format, built here small.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>

#include "word_meanings.h"
#include "wordnet_fixture.h"

using namespace termix::speechrec;
using termix::speechrec::test::Synset;
using termix::speechrec::test::writeDatabase;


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
