// Tests of the table of phrases that termix new reads, and the rules and phrase list it makes.
#include <gtest/gtest.h>

#include "word_table.h"

using namespace termix::host;

// Parses tab-separated phrase tables and checks what is made of them: rows, errors, rules text,
// audio file names and a phrase list. Accepted rows feed rulesFor and phraseListFor, while a bad
// row becomes an error with its line number and does not stop the others. The phrase list is also
// rebuilt from an older one to show which lines survive.
TEST(WordTable, RowsBecomeItemsWithMarkedExamples) {
    // The byte string for the capital C with cedilla is closed before "a va" because a is a hex
    // digit and would otherwise be read as part of the escape.
    const WordTable t = parseWordTable(
        "phrase\ttranslation\texamples\taudio\ttip\n"
        "# a comment\n"
        "Bonjour\tHello\tBonjour, Marie ! | Il dit bonjour.\t\tOn se fait la bise.\n"
        "\xC3\x87" "a va ?\tHow are you?\t\tcava.wav\n");
    ASSERT_TRUE(t.errors.empty());
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0].line, 3);
    // Examples are split at |, trimmed, and the phrase is put in braces. The match ignores case
    // but keeps the spelling found, as {bonjour} shows.
    EXPECT_EQ(t.rows[0].examples, QStringList({"{Bonjour}, Marie !", "Il dit {bonjour}."}));
    EXPECT_EQ(t.rows[1].examples, QStringList({QString::fromUtf8("{\xC3\x87" "a va ?}")}));  // none given: the phrase itself
    const QString rules = rulesFor(t.rows);
    EXPECT_TRUE(rules.startsWith(generatedRulesMark()));
    // The tip is appended to the text line as [CT...]. The audio column of this row is empty, so a
    // name is made from the phrase; the second row keeps its own cava.wav.
    EXPECT_TRUE(rules.contains(QStringLiteral("\ntext Bonjour[CTOn se fait la bise.]\naudio ") + audioNameFor("Bonjour") +
                               QStringLiteral("\nsrstring Bonjour\ntrans Hello\nexample {Bonjour}, Marie !\nexample Il dit {bonjour}.\n")));
    EXPECT_TRUE(rules.contains(QStringLiteral("\naudio cava.wav\n")));
}

TEST(WordTable, BadRowsAreNamedByLineAndLeftOut) {
    const struct {
        const char* row;
        const char* says;
    } cases[] = {
        {"\tno phrase", "phrase (first column) is empty"},
        {"Hi[CT1]\tHallo", "[CT"},
        {"Hi\tHallo\t\t\ttip]", "must not hold ]"},
        {"Hi\tHallo\t\t../x.wav", "plain file name"},
        {"Hi\tHallo\t{Hi there", "{ without its }"},
    };
    for (const auto& c : cases) {
        const WordTable t = parseWordTable(QByteArray("Fine\tGut\n") + c.row + "\n");
        ASSERT_EQ(t.errors.size(), 1u) << c.row;
        EXPECT_EQ(t.errors[0].line, 2) << c.row;
        EXPECT_TRUE(t.errors[0].reason.contains(QLatin1String(c.says))) << t.errors[0].reason.toStdString();
        EXPECT_EQ(t.rows.size(), 1u);
    }
    // Phrases are compared without regard to case, so "hi" repeats "Hi".
    const WordTable twice = parseWordTable("Hi\tA\nhi\tB\n");
    ASSERT_EQ(twice.errors.size(), 1u);
    EXPECT_TRUE(twice.errors[0].reason.contains(QLatin1String("twice")));
}

// The two phrases differ just in their punctuation, which the readable part drops, so the rest of
// the name has to tell them apart. A phrase without Latin letters starts with "phrase-" instead.
TEST(WordTable, AudioNamesAreStableSafeAndDistinct) {
    EXPECT_EQ(audioNameFor("Good night!"), audioNameFor("Good night!"));
    EXPECT_TRUE(audioNameFor("Good night!").startsWith(QLatin1String("good-night-")));
    EXPECT_NE(audioNameFor("Good night!"), audioNameFor("Good night?"));
    EXPECT_TRUE(audioNameFor(QString::fromUtf8("\xE3\x81\x93\xE3\x82\x93")).startsWith(QLatin1String("phrase-")));
    EXPECT_TRUE(isSafeFileComponent(audioNameFor("../../etc/passwd")));
}

TEST(WordTable, PhraseListKeepsTheAuthorsPronunciations) {
    const WordTable t = parseWordTable("Good night\tGute Nacht\nAshby line\tAshby-Linie\n");
    // The old list is a generated one with two lines added by hand. Rebuilding it for fewer rows
    // must drop "Good night", keep the added lines as they are, and not repeat the generated
    // heading.
    const QString old = phraseListFor(t.rows, {}) + QStringLiteral("# my note\nashby = AE SH B IY\n");
    const WordTable changed = parseWordTable("Ashby line\tAshby-Linie\n");
    const QString list = phraseListFor(changed.rows, old);
    EXPECT_FALSE(list.contains(QLatin1String("Good night")));
    EXPECT_TRUE(list.contains(QLatin1String("\nAshby line\n")));
    EXPECT_TRUE(list.contains(QLatin1String("\n# my note\nashby = AE SH B IY\n")));
    EXPECT_EQ(list.count(QLatin1String("# The phrases of the lesson")), 1);
}
