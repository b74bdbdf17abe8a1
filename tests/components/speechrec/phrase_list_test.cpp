// Phrase lists: folding phrases into words, the file format, and checks against the dictionary.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "engine.h"
#include "phrase_list.h"
#include "phrase_words.h"
#include "speech_test_support.h"

using namespace termix::speechrec;

// Checks phrase lists at three depths: one phrase folded into words, a list parsed from bytes in
// memory, and a list file loaded against a real engine. The first two need neither files nor a
// model. The load tests write their own lists to a temporary folder and are skipped where the
// en-us model is missing.
struct FoldCase {
    const char* phrase;
    std::vector<std::string> words;
};
// Readable parameters in test listings, never raw bytes (which hold addresses).
void PrintTo(const FoldCase& c, std::ostream* os) { *os << '"' << c.phrase << '"'; }
class PhraseWordsTest : public ::testing::TestWithParam<FoldCase> {};
TEST_P(PhraseWordsTest, FoldsCaseAndPunctuation) {
    EXPECT_EQ(phraseWords(QString::fromUtf8(GetParam().phrase)), GetParam().words);
}
// An apostrophe inside a word stays, and the curly U+2019 becomes the plain one, so both spellings
// of "don't" give the same word. Quotes around a word are dropped and a hyphen splits it:
// "well-known 'quote'" gives three words. Punctuation alone gives an empty list, not an error.
INSTANTIATE_TEST_SUITE_P(Phrases, PhraseWordsTest,
                         ::testing::Values(FoldCase{"Good Morning!", {"good", "morning"}},
                                           FoldCase{"  thank   you, very much. ", {"thank", "you", "very", "much"}},
                                           FoldCase{"I don't know", {"i", "don't", "know"}},
                                           FoldCase{"I don\u2019t know", {"i", "don't", "know"}},
                                           FoldCase{"well-known 'quote'", {"well", "known", "quote"}},
                                           FoldCase{"Ça va?", {"ça", "va"}}, FoldCase{"?!", {}}));

struct ParseCase {
    const char* name;
    const char* text;
    bool ok;
    // Counted from 1, and compared only when ok is false; accepted cases just carry 0.
    int errorLine;
};
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }
class PhraseListParseTest : public ::testing::TestWithParam<ParseCase> {};
TEST_P(PhraseListParseTest, AcceptsTheFormatAndNamesTheBadLine) {
    const auto parsed = parsePhraseList(QByteArray(GetParam().text));
    EXPECT_EQ(parsed.list.has_value(), GetParam().ok);
    if (!GetParam().ok) {
        EXPECT_EQ(parsed.error.line, GetParam().errorLine);
    }
}
INSTANTIATE_TEST_SUITE_P(
    Lines, PhraseListParseTest,
    ::testing::Values(ParseCase{"CommentsBlankLinesCrLfAndAPronunciation", "# lesson 1\n\ngood morning\r\nzorbly = Z AO R B L IY\n", true, 0},
                      ParseCase{"AByteOrderMark", "\xEF\xBB\xBFgood morning\n", true, 0},
                      ParseCase{"APronunciationWithoutAWord", "good morning\n= AH\n", false, 2},
                      ParseCase{"APronunciationWithoutPhones", "good morning\nzorbly =\n", false, 2},
                      ParseCase{"APronunciationOfTwoWords", "two words = T UW\n", false, 1},
                      ParseCase{"APhraseWithoutWords", "good\n...\n", false, 2},
                      ParseCase{"NotUtf8", "good\n\xC3\x28 bad\n", false, 2}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// A phrase loses only its outer spaces, while a pronunciation has its word lowered, its phones
// raised and the double space between phones closed up. The sizes are asserted first because the
// indexing after them would be undefined on an empty list.
TEST(PhraseListParse, KeepsPhrasesAsWrittenAndFoldsPronunciations) {
    const auto parsed = parsePhraseList("  Good Morning!  \nZorbly = z ao  r b l iy\n");
    ASSERT_TRUE(parsed.list);
    ASSERT_EQ(parsed.list->phrases.size(), 1u);
    EXPECT_EQ(parsed.list->phrases[0], "Good Morning!");
    ASSERT_EQ(parsed.list->pronunciations.size(), 1u);
    EXPECT_EQ(parsed.list->pronunciations[0].word, "zorbly");
    EXPECT_EQ(parsed.list->pronunciations[0].phones, "Z AO R B L IY");
}

class PhraseListLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip here returns before the engine is acquired, and the test body does not run.
        if (!termix::speechrec::test::haveModel()) GTEST_SKIP() << "no en-us PocketSphinx model";
        engine = acquireEngine("en-us");
        ASSERT_TRUE(engine);
    }
    // Each call takes the next number for its name, so one test can write several lists. The file
    // is flushed and closed when f goes out of scope, before the caller loads it.
    QString write(const char* text) {
        const QString path = dir.filePath(QString("list%1.txt").arg(++count));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return path;
    }
    QTemporaryDir dir;
    int count = 0;
    std::shared_ptr<Engine> engine;
};

TEST_F(PhraseListLoadTest, LoadsAndAddsMissingWords) {
    // The phrase uses "zorblax" a line before its pronunciation appears, so a list may give the
    // two in either order.
    EXPECT_TRUE(loadPhraseList(write("good morning\nthe zorblax arrives\nzorblax = Z AO R B L AE K S\n"), *engine));
    std::lock_guard lock(engine->mutex());
    EXPECT_TRUE(engine->hasOwnPronunciation("morning"));
    EXPECT_FALSE(engine->hasOwnPronunciation("zorblax"));  // the list's, not the dictionary's
}

// Only a yes or no comes back, so each list has a single fault: an unknown word, phones outside
// the model's set, then no phones at all.
TEST_F(PhraseListLoadTest, RefusesMissingFilesUnknownWordsAndPhones) {
    EXPECT_FALSE(loadPhraseList(dir.filePath("absent.txt"), *engine));
    EXPECT_FALSE(loadPhraseList(write("good morning\nthe qwxzzy arrives\n"), *engine));
    EXPECT_FALSE(loadPhraseList(write("qwxzzq = Q X\n"), *engine));
    EXPECT_FALSE(loadPhraseList(write("bad = \n"), *engine));
}
