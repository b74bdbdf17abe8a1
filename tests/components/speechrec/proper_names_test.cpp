// Proper names read off a spelling word list: only words the list never gives in lower case.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>

#include "proper_names.h"

using namespace termix::speechrec;

TEST(ProperNames, AreTheWordsTheListGivesOnlyCapitalised) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("words").toStdString();
    std::ofstream(path, std::ios::binary) << "Hank\nJohn\nLarry\nLarry's\nMcDonald\r\nVery\nhank\njohn\nvery\n"
                                             "\xc3\x89mile\n\ncookie\n";
    const auto names = properNames(path);
    // "Hank" and "John" are also words ("hank", "john"); "Émile" starts with no ASCII capital.
    EXPECT_EQ(names, (std::unordered_set<std::string>{"larry", "larry's", "mcdonald"}));
    EXPECT_TRUE(properNames(dir.filePath("absent").toStdString()).empty());
    EXPECT_TRUE(properNames("").empty());
}
