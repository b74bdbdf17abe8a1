// Tests of the lesson folder: settings and rules as the manager hands them out, and the temporary folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "course.h"
#include "dictionary.h"
#include "lesson_folder.h"
#include "platform/qt_string.h"
#include "temp_root.h"
#include "text_file.h"
#include "write_file.h"

using namespace termix;
using namespace termix::host;

namespace {

// Writes small lesson files into a temporary folder and checks what the host's readers make of
// them: settings and rules as keyed or numbered collections, page and folder paths, dictionary
// entries, neighbouring lessons and decoded lines. Each LessonFiles test starts with an empty
// folder and writes just the files it needs, so the tests do not depend on each other or on their
// order. The tables at DictionaryKeyTest and SplitTextLinesTest cover the text rules beneath the
// dictionary and the line-based files.
QString item(IStringCollection& c, const Variant& index) {
    std::u16string out;
    return succeeded(c.Item(index, &out)) ? qt::toQString(out) : QStringLiteral("<none>");
}

class LessonFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.path() + QLatin1Char('/') + QLatin1String(name); }
};

TEST_F(LessonFiles, SettingsSplitAtFirstEqualsTrimKeyKeepValue) {
    // The line "  WIDTH = 640" with its CR LF gives the key WIDTH and the value " 640": blanks
    // around the key go, the one after the equals sign stays, and the line end is dropped whole.
    // The comment and the blank line add nothing, which leaves four settings.
    writeFile(path("settings.txt"),
              "# a comment\n  WIDTH = 640\r\nlabel(0).caption=\"a=b\" \n\nrivetlist.CTsymbol=\xE2\x9C\xB1\nempty=\n");
    QStringList warnings;
    auto settings = LessonFolder(dir.path()).settings(&warnings);
    ASSERT_TRUE(settings);
    int32_t count = 0;
    settings->Count(&count);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(item(*settings, u"width"), QStringLiteral(" 640"));
    // Only the first equals sign splits, so the second stays in the value, as do the quotes and
    // the trailing blank.
    EXPECT_EQ(item(*settings, u"label(0).caption"), QStringLiteral("\"a=b\" "));
    // The three bytes E2 9C B1 are the UTF-8 form of the single character U+2731.
    EXPECT_EQ(item(*settings, u"RIVETLIST.ctsymbol"), QString(QChar(0x2731)));
    EXPECT_EQ(item(*settings, u"empty"), QString());
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}

TEST_F(LessonFiles, MalformedLinesAndBadBytesAreWarnedWithTheirLineNumber) {
    writeFile(path("settings.txt"), "WIDTH=640\nno equals here\n=novalue\nPICTURE=b\xFF\xFEk.bmp\n");
    QStringList warnings;
    auto settings = LessonFolder(dir.path()).settings(&warnings);
    ASSERT_TRUE(settings);
    // Each of the two invalid bytes becomes its own replacement character, and the setting is
    // kept, not thrown away.
    EXPECT_EQ(item(*settings, u"PICTURE"), QStringLiteral("b\uFFFD\uFFFDk.bmp"));
    ASSERT_EQ(warnings.size(), 3) << warnings.join('\n').toStdString();
    EXPECT_TRUE(warnings[0].contains(QLatin1String("line 4"))) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[1].contains(QLatin1String("line 2")));
    EXPECT_TRUE(warnings[2].contains(QLatin1String("line 3")));
}

TEST_F(LessonFiles, MissingFilesGiveNothing) {
    LessonFolder lesson(dir.path());
    // A caller that does not want the warnings may pass null for the list.
    EXPECT_FALSE(lesson.settings(nullptr));
    EXPECT_FALSE(lesson.rules(nullptr));
}

TEST_F(LessonFiles, RulesKeepOrderAndLineContentWithoutLineEnds) {
    // Uses all three line ends, CR LF, a doubled one and a lone CR, and none after the last line.
    // Unlike in the settings, a blank line is an item of its own and a # starts no comment, so the
    // rules keep their numbers: five items, counted from 1.
    writeFile(path("rules.txt"), "text Hello!\r\naudio  hello.wav\r\n\r\n# not a comment here\rtrans Grüß dich");
    auto rules = LessonFolder(dir.path()).rules(nullptr);
    ASSERT_TRUE(rules);
    int32_t count = 0;
    rules->Count(&count);
    ASSERT_EQ(count, 5);
    EXPECT_EQ(item(*rules, 1.0), QStringLiteral("text Hello!"));
    EXPECT_EQ(item(*rules, 2.0), QStringLiteral("audio  hello.wav"));
    EXPECT_EQ(item(*rules, 3.0), QString());
    EXPECT_EQ(item(*rules, 4.0), QStringLiteral("# not a comment here"));
    EXPECT_EQ(item(*rules, 5.0), QStringLiteral("trans Grüß dich"));
}

TEST_F(LessonFiles, FoldersEndInASeparatorAndHostPagesCannotLeaveTheFolder) {
    writeFile(path("host/help01.html"), "<p>help</p>");
    // This page really exists just above the host folder, so the empty answer for ../secret is a
    // refusal and not a file that could not be found.
    writeFile(path("secret.html"), "x");
    LessonFolder lesson(dir.path());
    EXPECT_EQ(lesson.folder(QStringLiteral("audio")), dir.path() + QStringLiteral("/audio/"));
    EXPECT_EQ(lesson.hostPage(QStringLiteral("help01")), path("host/help01.html"));
    EXPECT_EQ(lesson.hostPage(QStringLiteral("../secret")), QString());
    EXPECT_EQ(lesson.hostPage(QStringLiteral("..")), QString());
    EXPECT_EQ(lesson.hostPage(QStringLiteral("missing")), QString());
}

TEST(TempRootTest, OwnTempIsThePrivateRootOthersStayInside) {
    // Declared outside the block so that the path can still be checked after the TempRoot has been
    // destroyed.
    QString root;
    {
        TempRoot temp;
        ASSERT_TRUE(temp.isValid());
        root = temp.folderFor(QStringLiteral("termix"), QStringLiteral("Temp"), QStringLiteral("termix"));
        ASSERT_TRUE(root.endsWith(QLatin1Char('/')));
        const auto perms = QFile::permissions(root);
        EXPECT_TRUE(perms.testFlags(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        EXPECT_FALSE(perms & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                              QFile::WriteOther | QFile::ExeOther));
        // Names that try to climb or contain a slash still give a folder below the root, and that
        // folder is created by the call.
        const QString other = temp.folderFor(QStringLiteral("../../etc"), QStringLiteral("a/b"), QStringLiteral("termix"));
        EXPECT_TRUE(other.startsWith(root)) << other.toStdString();
        EXPECT_FALSE(other.contains(QLatin1String("/../")));
        EXPECT_TRUE(QDir(other).exists());
    }
    EXPECT_FALSE(QDir(root).exists());  // cleaned when the host goes
}

// A slash becomes an underscore while dots inside a longer name stay, so "a/../b" turns into
// "a_.._b", a single folder name that no longer climbs. A name that is empty or just ".." becomes
// "_", since neither could serve as a folder of its own.
TEST(SanitisedNameTest, OnlySafeCharactersRemain) {
    EXPECT_EQ(sanitisedName(QStringLiteral("Temp")), QStringLiteral("Temp"));
    EXPECT_EQ(sanitisedName(QStringLiteral("..")), QStringLiteral("_"));
    EXPECT_EQ(sanitisedName(QStringLiteral("")), QStringLiteral("_"));
    EXPECT_EQ(sanitisedName(QStringLiteral("a/../b")), QStringLiteral("a_.._b"));
}

TEST_F(LessonFiles, DictionaryLooksWordsUpWithoutRegardToCase) {
    writeFile(path("dictionary.tsv"), "Hello\thallo – Gruß\nstation\tder Bahnhof\nbroken line\n");
    const QString file = path("dictionary.tsv");
    EXPECT_EQ(lookUpWord(file, QStringLiteral("hello")), QStringLiteral("hallo – Gruß"));
    EXPECT_EQ(lookUpWord(file, QStringLiteral("STATION")), QStringLiteral("der Bahnhof"));
    // The third line of the file has no tab and so no translation; it is skipped without spoiling
    // the entries above it.
    EXPECT_FALSE(lookUpWord(file, QStringLiteral("broken")));
    EXPECT_FALSE(lookUpWord(path("none.tsv"), QStringLiteral("hello")));
}

struct KeyCase {
    const char* clicked;
    const char* key;
};

class DictionaryKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(DictionaryKeyTest, PunctuationOfEveryScriptAtEitherEndGoesAndCaseIsFolded) {
    EXPECT_EQ(dictionaryKey(QString::fromUtf8(GetParam().clicked)), QString::fromUtf8(GetParam().key));
}

INSTANTIATE_TEST_SUITE_P(Texts, DictionaryKeyTest,
                         ::testing::Values(KeyCase{"you.", "you"}, KeyCase{"Hello,", "hello"},
                                           KeyCase{"\"Stop!\"", "stop"}, KeyCase{"'tis", "tis"},
                                           KeyCase{"«Merci»", "merci"}, KeyCase{"“Quote”;", "quote"},
                                           KeyCase{"¿Qué?", "qué"}, KeyCase{"¡Hola!", "hola"},
                                           KeyCase{"STRASSE:", "strasse"}, KeyCase{"wait…", "wait"},
                                           KeyCase{"こんにちは。", "こんにちは"}, KeyCase{"はい、", "はい"},
                                           KeyCase{"本当？", "本当"}, KeyCase{"すごい！", "すごい"},
                                           KeyCase{"مرحبا،", "مرحبا"}, KeyCase{"كيف؟", "كيف"},
                                           KeyCase{"I'm", "i'm"}, KeyCase{"e-mail", "e-mail"},
                                           KeyCase{" ... ", ""}));

TEST_F(LessonFiles, DictionaryFindsTheClickedWordWithoutItsPunctuation) {
    // The entry Qué is written with a capital and the click is not, so the words of the file must
    // be folded in the same way as the clicked text.
    writeFile(path("dictionary.tsv"), "you\tdu, Sie\nQué\twas\n");
    const QString file = path("dictionary.tsv");
    EXPECT_EQ(lookUpWord(file, QStringLiteral("you.")), QStringLiteral("du, Sie"));
    EXPECT_EQ(lookUpWord(file, QStringLiteral("¿qué?")), QStringLiteral("was"));
    // Nothing is left of this click after trimming, and an empty key must find no entry.
    EXPECT_FALSE(lookUpWord(file, QStringLiteral(".")));
}

TEST_F(LessonFiles, APhraseWrittenWithoutSpacesShowsEveryEntryInItLongestFirst) {
    writeFile(path("dictionary.tsv"), "日本\tJapan\n日本語\tJapanese\n語\tword\n英語\tEnglish\nhello\tHallo\n");
    // The text contains 日本語, 日本 and 語, of three, two and one characters, and they come back in
    // that order. 英語 shares a character with the text but does not occur in it whole, so it is
    // left out.
    const QList<DictionaryEntry> found = lookUp(path("dictionary.tsv"), QStringLiteral("日本語です。"));
    ASSERT_EQ(found.size(), 3);
    EXPECT_EQ(found[0].word, QStringLiteral("日本語"));
    EXPECT_EQ(found[1].word, QStringLiteral("日本"));
    EXPECT_EQ(found[2].word, QStringLiteral("語"));
    // A spaced script takes the whole word only.
    EXPECT_TRUE(lookUp(path("dictionary.tsv"), QStringLiteral("hellothere")).isEmpty());
}

TEST_F(LessonFiles, CourseMovesBetweenLessonFoldersInNaturalOrder) {
    // Plain text order would put lesson10 before lesson2; natural order compares the numbers,
    // giving 1, 2, 10. The notes folder has neither rules.txt nor settings.txt and is not taken
    // for a lesson.
    for (const char* name : {"lesson2/rules.txt", "lesson10/settings.txt", "lesson1/rules.txt", "notes/readme.txt"})
        writeFile(path(name), "x");
    EXPECT_EQ(neighbourLesson(path("lesson2"), 1), path("lesson10"));
    EXPECT_EQ(neighbourLesson(path("lesson2"), -1), path("lesson1"));
    // There is no wrapping round: stepping past the first or last lesson gives an empty path.
    EXPECT_EQ(neighbourLesson(path("lesson1"), -1), QString());
    EXPECT_EQ(neighbourLesson(path("lesson10"), 1), QString());
    EXPECT_EQ(navigationStep(QStringLiteral("Next")), 1);
    EXPECT_EQ(navigationStep(QStringLiteral("previous")), -1);
    // Zero means that the name is no navigation command; case does not matter for the two that
    // are.
    EXPECT_EQ(navigationStep(QStringLiteral("Back")), 0);
}

}  // namespace

// Valid files are decoded whole, the others line by line: both give the same lines.
struct SplitCase {
    const char* name;
    QByteArray bytes;
    QStringList lines;
    // Numbers, counted from 1, of the lines that held bytes which are not valid UTF-8.
    QList<int> badLines;
};

class SplitTextLinesTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitTextLinesTest, LinesAndBadLinesAsWritten) {
    const termix::host::TextLines got = termix::host::splitTextLines(GetParam().bytes);
    EXPECT_EQ(got.lines, GetParam().lines);
    EXPECT_EQ(got.badLines, GetParam().badLines);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SplitTextLinesTest,
    testing::Values(
        SplitCase{"EveryLineEnd", "a\nb\r\nc\rd\n\ne", {"a", "b", "c", "d", "", "e"}, {}},
        SplitCase{"TrailingEndAndNonAscii", "\xEF\xBB\xBFh\xC3\xA9llo\n\xE6\x97\xA5\r\n", {u8"h\u00e9llo", u8"\u65e5"}, {}},
        SplitCase{"MarkInsideALine", "a\n\xEF\xBB\xBFz\nx\xEF\xBB\xBFy", {"a", "z", u8"x\ufeffy"}, {}},
        SplitCase{"BadBytesCountedByLine", "ok\nb\xFFz\n\xE2\x82!\nend", {"ok", u8"b\ufffdz", u8"\ufffd\ufffd!", "end"}, {2, 3}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });
