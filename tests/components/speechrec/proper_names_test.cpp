// Given names that are no words: read off a names list and a spelling word list, either gzipped.
#include <gtest/gtest.h>
#include <zlib.h>

#include <QTemporaryDir>
#include <fstream>

#include "proper_names.h"

using namespace termix::speechrec;

TEST(ProperNames, AreTheListsNamesThatAreNoWords) {
    QTemporaryDir dir;
    const std::string words = dir.filePath("words").toStdString();
    const std::string names = dir.filePath("names.gz").toStdString();
    std::ofstream(words, std::ios::binary) << "Larry\nfrank\nhank\nwill\r\nvery\n";
    const char list[] = "Frank\nHank\nLarry\nMcDonald\r\nWill\n\nConnie";  // no line end at the end
    gzFile out = gzopen(names.c_str(), "wb");
    ASSERT_TRUE(out);
    gzwrite(out, list, sizeof list - 1);
    gzclose(out);
    // "Frank", "Hank" and "Will" are words too; a capitalised entry of the word list is no word.
    const std::unordered_set<std::string> expected{"larry", "mcdonald", "connie"};
    EXPECT_EQ(properNames(names, words), expected);
    // A plain names list reads alike.
    const std::string plain = dir.filePath("names").toStdString();
    std::ofstream(plain, std::ios::binary) << list;
    EXPECT_EQ(properNames(plain, words), expected);
    // Without a word list a name could as well be a word: none is left out.
    EXPECT_TRUE(properNames(names, dir.filePath("absent").toStdString()).empty());
    EXPECT_TRUE(properNames(names, "").empty());
    EXPECT_TRUE(properNames("", words).empty());
}
