// Tests of the lesson checker: one small mistake in a copy of the sample lesson, and the finding it gives.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <functional>

#include "host_page.h"
#include "lint/lint.h"
#include "lint/near_miss.h"
#include "lint/setting_keys.h"
#include "lint/tool_reports.h"

using namespace termix::host;

namespace {

// The build supplies the folder as a string literal. Tests that change a lesson first copy this
// folder into a temporary one, because the table's expected lines depend on the sample staying as
// it is.
const QString kSample = QStringLiteral(TERMIX_SAMPLE_LESSON);

// Pass `from` without a trailing slash: the part cut from each path must keep its leading slash to
// join onto `to`. With from "/s/lesson", the file "/s/lesson/audio/hello.wav" leaves
// "/audio/hello.wav". Folders without files are not recreated, and hidden files are skipped
// because the filter does not ask for them.
void copyTree(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        // QFile::copy does not create folders, so the target's parent must exist first. This also
        // creates the lesson folder itself when `to` is not there yet.
        QDir().mkpath(QFileInfo(target).absolutePath());
        // QFile::copy refuses to overwrite and its result is not checked here, so the target
        // should start empty.
        QFile::copy(file, target);
    }
}

// A file that ends in a line break gives an empty last element: "a\nb\n" becomes "a", "b", "".
// Lesson::append depends on this, and writeLines turns the same list back into the same text.
QStringList readLines(const QString& path) {
    QFile f(path);
    // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
    // After a failed open the test is marked failed and the caller gets a list with one empty
    // string.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
}

// Breaks go between the elements and none is added after the last, so the file ends in a line
// break just when the list ends in an empty string.
void writeLines(const QString& path, const QStringList& lines) {
    QFile f(path);
    // A failed ASSERT leaves this function but not its caller, so the test goes on with the old
    // file and reports further failures.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(lines.join(QLatin1Char('\n')).toUtf8());
}

// A mono 16-bit WAV of two samples at the given rate.
QByteArray waveAtRate(quint32 rate) {
    // The sizes in the header agree with the bytes written, which leaves the rate as the odd value
    // when a case passes an extreme one.
    QByteArray w;
    // WAV numbers are little-endian, so both helpers append the low byte first, whatever the byte
    // order of the machine.
    auto u32 = [&w](quint32 v) { for (int i = 0; i < 4; ++i) w.append(char((v >> (8 * i)) & 0xFF)); };
    auto u16 = [&w](quint16 v) { w.append(char(v & 0xFF)); w.append(char(v >> 8)); };
    // The RIFF size of 40 counts what follows it: 4 bytes for "WAVE", 24 for the format chunk with
    // its header and 12 for the data chunk with its header. Then come PCM, one channel, the rate,
    // the bytes per second, 2 bytes per frame and 16 bits. For a rate of 2 the bytes per second
    // are 4.
    w.append("RIFF"); u32(40); w.append("WAVEfmt "); u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    w.append("data"); u32(4); u16(0); u16(0);
    return w;
}

// The text as UTF-16LE with its byte-order mark, as some editors save "Unicode".
QByteArray utf16(const QString& text) {
    // QString's units are copied as they lie in memory, so the result matches the mark FF FE on a
    // little-endian machine. The length is given explicitly because ASCII letters have a zero byte
    // in UTF-16, which would end a C string early.
    return "\xFF\xFE" + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// The lesson folder of one case, with helpers that make one mistake.
struct Lesson {
    QString dir;
    QString file(const QString& name) const { return dir + QLatin1Char('/') + name; }
    // Lines count from 1, as in the findings. The line must exist, since the index is not checked.
    // Replacing a line instead of removing it keeps later lines in place, which is why cases that
    // drop a line put a comment such as "# none" there.
    void setLine(const QString& name, int line, const QString& text) const {
        QStringList lines = readLines(file(name));
        lines[line - 1] = text;
        writeLines(file(name), lines);
    }
    void append(const QString& name, const QString& text) const {
        QStringList lines = readLines(file(name));
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        lines << text;
        writeLines(file(name), lines);
    }
    // Replaces the whole content with raw bytes, for files that are not UTF-8 text. The file's
    // folder must already exist, since opening a file for writing does not create it.
    void write(const QString& name, const QByteArray& bytes) const {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
};

// One row of the table: a change to a fresh copy of the sample, and the finding that must come of
// it.
struct Case {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores, as GoogleTest requires.
    const char* name;
    std::function<void(const Lesson&)> mistake;
    // Where the finding is placed, which need not be the file that was changed. PanelScriptAsUtf16
    // rewrites interface/toolbar.txt but expects its finding in settings.txt, at the line that
    // names the script.
    const char* file;
    // Counts from 1; 0 stands for a finding about the file as a whole, such as a missing key or an
    // unreadable file.
    int line;
    Severity severity;
    const char* says;  // a part of the message
};

// Used in failure messages, so that a failing case shows what the checker did report.
QString dump(const Findings& findings) {
    QStringList out;
    for (const Finding& f : findings.all()) out << findingText(f);
    return out.join(QLatin1Char('\n'));
}

const QString S = QStringLiteral("settings.txt");
const QString R = QStringLiteral("rules.txt");

const Case kCases[] = {
    {"AudioFileMissing", [](const Lesson& l) { l.setLine(R, 3, "audio helo.wav"); }, "rules.txt", 3, Severity::Error, "did you mean 'hello.wav'"},
    {"AudioNotASound", [](const Lesson& l) { l.write("audio/hello.wav", "not a sound"); }, "rules.txt", 3, Severity::Error, "not a sound file"},
    {"MisspeltTextKeyword", [](const Lesson& l) { l.setLine(R, 8, "txet Good morning!"); }, "rules.txt", 8, Severity::Error, "did you mean 'text'"},
    {"TabAfterKeyword", [](const Lesson& l) { l.setLine(R, 5, "trans\tHallo!"); }, "rules.txt", 5, Severity::Error, "a tab follows 'trans'"},
    {"UnknownFarKeyword", [](const Lesson& l) { l.append(R, "picture x.bmp"); }, "rules.txt", 88, Severity::Warning, "unknown keyword 'picture'"},
    {"ResourceWithoutId", [](const Lesson& l) { l.append(R, "resopen "); }, "rules.txt", 88, Severity::Error, "needs a tool ID"},
    {"MisspeltSettingKey", [](const Lesson& l) { l.setLine(S, 57, "rivetlsit.left=92"); }, "settings.txt", 57, Severity::Error, "did you mean 'rivetlist.left'"},
    {"MisspeltShortKey", [](const Lesson& l) { l.setLine(S, 16, "hepl=help01"); }, "settings.txt", 16, Severity::Error, "did you mean 'help'"},
    {"ColourAbove255", [](const Lesson& l) { l.setLine(S, 68, "rivetlist.texthilite=rgb(300,128,44)"); }, "settings.txt", 68, Severity::Error, "outside 0 to 255"},
    {"WindowColourAsHash", [](const Lesson& l) { l.setLine(S, 8, "BACKCOLOR=#F4F0E8"); }, "settings.txt", 8, Severity::Error, "write &HE8F0F4"},
    {"WindowColourAsRgb", [](const Lesson& l) { l.setLine(S, 8, "BACKCOLOR=rgb(1,2,3)"); }, "settings.txt", 8, Severity::Error, "not rgb()"},
    {"ColourAsName", [](const Lesson& l) { l.setLine(S, 147, "tooltipbackcolor=white"); }, "settings.txt", 147, Severity::Error, "write rgb(255,255,255)"},
    {"ColourAsNumber", [](const Lesson& l) { l.setLine(S, 121, "srinterface.tooltipforecolor=&HFF"); }, "settings.txt", 121, Severity::Error, "only BACKCOLOR takes &H"},
    {"WidthWithUnit", [](const Lesson& l) { l.setLine(S, 5, "WIDTH=640px"); }, "settings.txt", 5, Severity::Error, "keeps its designed size"},
    {"FontSizeWord", [](const Lesson& l) { l.setLine(S, 66, "rivetlist.fontsize=huge"); }, "settings.txt", 66, Severity::Error, "not a number"},
    {"ToolbarMissing", [](const Lesson& l) { l.setLine(S, 11, "# no toolbar"); }, "settings.txt", 0, Severity::Error, "required key toolbar"},
    {"ToolbarScriptMissing", [](const Lesson& l) { l.setLine(S, 11, "toolbar=tolbar.txt"); }, "settings.txt", 11, Severity::Error, "did you mean 'toolbar.txt'"},
    {"PictureNotAPicture", [](const Lesson& l) { l.write("tool/back.bmp", "BM but no picture"); }, "settings.txt", 7, Severity::Error, "not a picture"},
    {"PictureOutsideLesson", [](const Lesson& l) { l.setLine(S, 7, "PICTURE=../../etc/passwd"); }, "settings.txt", 7, Severity::Error, "outside the lesson"},
    {"CaptionWithoutQuotes", [](const Lesson& l) { l.setLine(S, 33, "label(1).caption=Click a phrase"); }, "settings.txt", 33, Severity::Warning, "shows 'lick a phras'"},
    {"LabelNumberEndsTheLabels", [](const Lesson& l) { l.append(S, "label(1).left=abc"); }, "settings.txt", 187, Severity::Error, "this label and every later one"},
    {"LabelKeyMisspelt", [](const Lesson& l) { l.setLine(S, 33, "lable(1).caption=\"Click\""); }, "settings.txt", 33, Severity::Error, "did you mean 'label(1).caption'"},
    {"FileNameCase", [](const Lesson& l) { l.setLine(R, 3, "audio Hello.wav"); }, "rules.txt", 3, Severity::Error, "letter case counts"},
    {"LabelAfterAGap", [](const Lesson& l) { l.append(S, "label(7).caption=\"late\""); }, "settings.txt", 187, Severity::Warning, "never drawn"},
    {"ItemWithoutExample", [](const Lesson& l) { l.setLine(R, 18, "# none"); }, "rules.txt", 14, Severity::Error, "no example line"},
    {"ItemWithoutAudio", [](const Lesson& l) { l.setLine(R, 3, "# none"); }, "rules.txt", 2, Severity::Error, "no audio line"},
    {"MarkerSwallowsText", [](const Lesson& l) { l.setLine(R, 2, "text Hello![CT1] my friend"); }, "rules.txt", 2, Severity::Error, "'my friend' after the culture-tip marker"},
    {"MarkerNotClosed", [](const Lesson& l) { l.setLine(R, 2, "text Hello![CT1"); }, "rules.txt", 2, Severity::Error, "no closing ]"},
    {"ExampleMarkNotClosed", [](const Lesson& l) { l.setLine(R, 6, "example {Hello, my name is Anna."); }, "rules.txt", 6, Severity::Error, "stops reading the rules"},
    {"DuplicateItem", [](const Lesson& l) { l.setLine(R, 8, "text hello!"); }, "rules.txt", 8, Severity::Warning, "the same item as line 2"},
    {"SrstringNotInPhraseList", [](const Lesson& l) { l.setLine(R, 4, "srstring hello there"); }, "rules.txt", 4, Severity::Error, "Not Understood"},
    {"PhraseWithoutPronunciation", [](const Lesson& l) { l.append("speech/phrases.txt", "the zorblax line"); }, "speech/phrases.txt", 16, Severity::Error, "no pronunciation for \"zorblax\""},
    {"PhraseListSyntax", [](const Lesson& l) { l.append("speech/phrases.txt", "= AE SH"); }, "speech/phrases.txt", 16, Severity::Error, "one word before '='"},
    {"PanelScriptError", [](const Lesson& l) { l.append("interface/toolbar.txt", "buton \"Extra\" picture=help.bmp"); }, "interface/toolbar.txt", 6, Severity::Error, "unknown command 'buton'"},
    {"PanelPictureMissing", [](const Lesson& l) { l.append("interface/nav.txt", "button \"Up\" picture=up.bmp left=1 top=1"); }, "interface/nav.txt", 5, Severity::Error, "up.bmp does not exist"},
    {"HelpButtonMissing", [](const Lesson& l) { l.setLine("interface/toolbar.txt", 2, "# none"); }, "settings.txt", 16, Severity::Warning, "no button \"Help\""},
    {"LanguageWithoutModel", [](const Lesson& l) { l.setLine(S, 130, "srlang=xx-none"); }, "settings.txt", 130, Severity::Warning, "recognition is off"},
    {"RecognitionWithoutList", [](const Lesson& l) { l.setLine(S, 132, "# none"); }, "settings.txt", 131, Severity::Warning, "names no phrase list"},
    {"FeedbackSoundMissing", [](const Lesson& l) { l.setLine(S, 140, "rightwav=rigth.wav"); }, "settings.txt", 140, Severity::Error, "did you mean 'right.wav'"},
    {"DictionaryLineWithoutTab", [](const Lesson& l) { l.append("dictionary.tsv", "hello  a greeting"); }, "dictionary.tsv", 31, Severity::Warning, "no word and tab"},
    {"PanelScriptOverTheLimit", [](const Lesson& l) { QFile f(l.file("interface/toolbar.txt")); ASSERT_TRUE(f.resize(9 * 1024 * 1024)); }, "settings.txt", 11, Severity::Error, "is refused"},
    {"SoundRateTheToolRefuses", [](const Lesson& l) { l.write("audio/hello.wav", waveAtRate(2)); }, "rules.txt", 3, Severity::Error, "the player takes 4000 to"},
    {"CultureSymbolTooLong", [](const Lesson& l) { l.setLine(S, 64, "rivetlist.CTsymbol=**"); }, "settings.txt", 64, Severity::Error, "exactly one character"},
    // What a host page names: what the window never shows, and links that lead nowhere.
    {"PagePictureMissing", [](const Lesson& l) { l.append("host/help01.html", "<img src=\"helpp.bmp\">"); }, "host/help01.html", 12, Severity::Error, "picture: host/helpp.bmp does not exist"},
    {"PagePictureFromTheWeb", [](const Lesson& l) { l.append("host/help01.html", "<img src='http://example.com/a.png'>"); }, "host/help01.html", 12, Severity::Error, "is never shown: a page opens only files of the lesson"},
    {"PagePictureOutside", [](const Lesson& l) { l.append("host/help01.html", "<img src=../../x.png>"); }, "host/help01.html", 12, Severity::Error, "is never shown: it lies outside the lesson folder"},
    {"PageLinkMissing", [](const Lesson& l) { l.append("host/help01.html", "<a href=\"help02.html\">next</a>"); }, "host/help01.html", 12, Severity::Warning, "the link 'help02.html' is not opened: not found"},
    {"PageWebLink", [](const Lesson& l) { l.append("host/help01.html", "<a href=\"https://example.com\">more</a>"); }, "host/help01.html", 12, Severity::Warning, "the link 'https://example.com' is not opened"},
    {"PageTooDeep", [](const Lesson& l) { l.append("host/tips01.html", QString("<div>").repeated(70)); }, "host/tips01.html", 0, Severity::Error, "the page cannot be shown: nested deeper than"},
    // Text saved as UTF-16, not UTF-8: named once, with what to do, not as a line of nonsense each.
    {"RulesAsUtf16", [](const Lesson& l) { l.write(R, utf16(readLines(l.file(R)).join('\n'))); }, "rules.txt", 0, Severity::Error, "rules.txt cannot be read: UTF-16 text, not UTF-8 (save it as UTF-8)"},
    {"PanelScriptAsUtf16", [](const Lesson& l) { l.write("interface/toolbar.txt", utf16(readLines(l.file("interface/toolbar.txt")).join('\n'))); }, "settings.txt", 11, Severity::Error, "interface/toolbar.txt is UTF-16 text"},
    {"PhraseListAsUtf16", [](const Lesson& l) { l.write("speech/phrases.txt", utf16(readLines(l.file("speech/phrases.txt")).join('\n'))); }, "settings.txt", 132, Severity::Error, "speech/phrases.txt is UTF-16 text"},
    {"DictionaryAsUtf16", [](const Lesson& l) { l.write("dictionary.tsv", utf16(readLines(l.file("dictionary.tsv")).join('\n'))); }, "dictionary.tsv", 0, Severity::Error, "dictionary.tsv cannot be read: UTF-16 text"},
    // The two files the tool cannot load without: the reason a file that is there was refused.
    {"RulesMissing", [](const Lesson& l) { ASSERT_TRUE(QFile::remove(l.file(R))); }, "rules.txt", 0, Severity::Error, "rules.txt is missing"},
    {"RulesOverTheLimit", [](const Lesson& l) { QFile f(l.file(R)); ASSERT_TRUE(f.resize(9 * 1024 * 1024)); }, "rules.txt", 0, Severity::Error, "rules.txt cannot be read: larger than"},
    {"RulesLinkedOutside", [](const Lesson& l) { ASSERT_TRUE(QFile::remove(l.file(R)) && QFile::link(kSample + "/rules.txt", l.file(R))); }, "rules.txt", 0, Severity::Error, "rules.txt cannot be read: outside the lesson folder"},
    {"SettingsNotAFile", [](const Lesson& l) { ASSERT_TRUE(QFile::remove(l.file(S)) && QDir().mkdir(l.file(S))); }, "settings.txt", 0, Severity::Error, "settings.txt cannot be read: not a regular file"},
};

// GoogleTest builds a new fixture for each case, so each gets its own temporary folder, removed
// with the fixture, and no mistake carries over to the next case.
class LessonMistake : public ::testing::TestWithParam<Case> {
protected:
    QTemporaryDir tmp;
};

// Copies the sample, makes the mistake, then runs the checker over the folder. The order matters:
// the mistake edits files that the copy must have put there.
TEST_P(LessonMistake, IsFoundAtItsLineWithItsSeverity) {
    const Case& c = GetParam();
    const Lesson lesson{tmp.path() + QStringLiteral("/lesson")};
    copyTree(kSample, lesson.dir);
    c.mistake(lesson);
    const Findings findings = lintLesson(lesson.dir);
    // File, line, severity and message part must all match in the same finding. Other findings are
    // allowed, since one mistake can have several effects; a row therefore does not prove that its
    // finding is the sole one.
    bool found = false;
    for (const Finding& f : findings.all())
        found = found || (f.where.file == QLatin1String(c.file) && f.where.line == c.line && f.severity == c.severity &&
                          f.message.contains(QString::fromUtf8(c.says)));
    EXPECT_TRUE(found) << "expected " << c.file << ":" << c.line << " " << c.says << "\ngot:\n" << dump(findings).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Lint, LessonMistake, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Three references are expected from this text. The picture in the comment, the anchor without
// href, the icon link and the image without src give none. Tag names and the rel value match in
// any letter case, spaces around '=' are allowed, and values may be quoted or bare.
TEST(Lint, APagesNamesAreReadAsTheViewReadsThem) {
    const auto refs = pageReferences(QStringLiteral(
        "<P>Hi<!-- <img src=old.png> -->\n<IMG SRC = \"a b.png\" alt='x'>\n\n<a name=top></a><A href='p.html?x=1&amp;y=2#s'>p</A>"
        "<link href=s.css rel=StyleSheet><link rel=icon href=i.png><img alt=none>"));
    // Fatal, because the checks below index into the list.
    ASSERT_EQ(refs.size(), 3u);
    EXPECT_EQ(refs[0].kind, PageReference::Picture);
    EXPECT_EQ(refs[0].name, QStringLiteral("a b.png"));
    EXPECT_EQ(refs[0].line, 2);
    EXPECT_EQ(refs[1].kind, PageReference::Link);
    // The entity &amp; is decoded to &, while the query and the fragment stay part of the name.
    EXPECT_EQ(refs[1].name, QStringLiteral("p.html?x=1&y=2#s"));
    EXPECT_EQ(refs[1].line, 4);
    EXPECT_EQ(refs[2].kind, PageReference::StyleSheet);
    EXPECT_EQ(refs[2].name, QStringLiteral("s.css"));
}

// The base for the table: the unchanged sample must give no finding, not even a warning. Otherwise
// a row could match something that was there before its mistake.
TEST(Lint, SampleLessonIsClean) {
    const Findings findings = lintLesson(kSample);
    EXPECT_TRUE(findings.all().empty()) << dump(findings).toStdString();
}

// Counting four characters of line breaks per item, the first 310 items come to 29,960 characters
// and must bring a warning about the room left. The 30 longer ones raise that to 33,040, which
// must be an error.
TEST(Lint, ListTextNearAndOverTheLimit) {
    QTemporaryDir tmp;
    const Lesson lesson{tmp.path()};
    copyTree(kSample, lesson.dir);
    QStringList rules;
    const QString text(96, QLatin1Char('x'));  // 100 characters with the line breaks
    // Each item gets an audio and an example line because an item without them is an error of its
    // own. The sound is one the sample already has.
    auto addItem = [&rules](const QString& itemText) {
        rules.append(QStringLiteral("text ") + itemText);
        rules.append(QStringLiteral("audio hello.wav"));
        rules.append(QStringLiteral("example {x}"));
    };
    // The number at the end keeps the texts distinct, so no item counts as a duplicate of another.
    // They are 91 to 93 characters long.
    for (int i = 0; i < 310; ++i) addItem(text.left(90) + QString::number(i));
    writeLines(lesson.file(R), rules);
    Findings near = lintLesson(lesson.dir);
    bool warned = false;
    for (const Finding& f : near.all()) warned = warned || (f.severity == Severity::Warning && f.message.contains(QLatin1String("are left")));
    EXPECT_TRUE(warned) << dump(near).toStdString();
    // Adds to the same list, so the second file holds the first 310 items as well. The leading "y"
    // sets these apart from the earlier ones.
    for (int i = 0; i < 30; ++i) addItem(QStringLiteral("y") + QString::number(i) + text);
    writeLines(lesson.file(R), rules);
    bool over = false;
    const Findings far = lintLesson(lesson.dir);
    for (const Finding& f : far.all())
        over = over || (f.severity == Severity::Error && f.message.contains(QLatin1String("passes the limit")));
    EXPECT_TRUE(over);
}

// Each file is checked once, but every line that names an unusable one is told.
TEST(Lint, AFileNamedTwiceIsReportedAtEachLine) {
    QTemporaryDir tmp;
    const Lesson lesson{tmp.path()};
    copyTree(kSample, lesson.dir);
    lesson.write("audio/hello.wav", "not a sound");
    lesson.setLine(R, 9, "audio hello.wav");
    lesson.setLine(R, 15, "audio helo.wav");
    lesson.setLine(R, 20, "audio helo.wav");
    const Findings findings = lintLesson(lesson.dir);
    QStringList got;
    for (const Finding& f : findings.all())
        if (f.where.file == R && (f.message.contains(QLatin1String("not a sound file")) || f.message.contains(QLatin1String("helo.wav"))))
            got << QString::number(f.where.line);
    // Comparing the joined text also checks the order and catches a line reported twice. Another
    // line naming hello.wav in the sample's rules would need its place in this list.
    EXPECT_EQ(got.join(QLatin1Char(' ')), QStringLiteral("3 9 15 20")) << dump(findings).toStdString();
}

// An empty result means that there is no suggestion. Two swapped letters are close enough, while a
// word unlike the known keys gives nothing.
TEST(Lint, NearMissNeedsACloseSpelling) {
    const QStringList keys = knownKeyNames();
    EXPECT_EQ(nearMiss(QStringLiteral("WIDHT"), keys), QStringLiteral("WIDTH"));
    EXPECT_EQ(nearMiss(QStringLiteral("label(0).fontcolour"), keys), QString());
    EXPECT_EQ(nearMiss(QStringLiteral("width"), keys), QString());  // itself, in another case
    EXPECT_EQ(nearMiss(QStringLiteral("xyz"), keys), QString());
}

// Checks one direction: a key added to either table fails here until the document names it, but a
// documented key that the tables lack goes unnoticed.
TEST(Lint, EveryKeyIsInTheAuthorDocs) {
    QFile doc(QStringLiteral(TERMIX_SOURCE_DOCS "/lesson-format.md"));
    ASSERT_TRUE(doc.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(doc.readAll());
    // The backquotes make the match cover a whole name, so a short key is not found inside a
    // longer one. Letter case is ignored for these keys, but the label keys below must match
    // exactly.
    for (const SettingKey& k : settingKeys())
        EXPECT_TRUE(text.contains(QLatin1Char('`') + k.name + QLatin1Char('`'), Qt::CaseInsensitive)) << k.name.toStdString();
    for (const SettingKey& k : labelKeys())
        EXPECT_TRUE(text.contains(QLatin1Char('`') + k.name + QLatin1Char('`'))) << k.name.toStdString();
}

// The message contains double quotes on purpose: text output keeps them as they are, while JSON
// must escape them to be read back unchanged.
TEST(Lint, FindingsAsTextAndJson) {
    const Finding f{{QStringLiteral("rules.txt"), 8}, Severity::Error, QStringLiteral("unknown keyword 'txet' \"q\"")};
    EXPECT_EQ(findingText(f), QStringLiteral("rules.txt:8: error: unknown keyword 'txet' \"q\""));
    // Parsed back instead of compared as text, so the order of the members and the spacing are
    // free to change.
    const QJsonObject o = QJsonDocument::fromJson(findingJson(f).toUtf8()).object();
    EXPECT_EQ(o.value(QStringLiteral("file")).toString(), QStringLiteral("rules.txt"));
    EXPECT_EQ(o.value(QStringLiteral("line")).toInt(), 8);
    EXPECT_EQ(o.value(QStringLiteral("severity")).toString(), QStringLiteral("error"));
    EXPECT_EQ(o.value(QStringLiteral("message")).toString(), f.message);
    EXPECT_EQ(findingText({{QStringLiteral("settings.txt"), 0}, Severity::Warning, QStringLiteral("m")}), QStringLiteral("settings.txt: warning: m"));
}

}  // namespace

namespace {

// Runs the placing of reports on a two-file lesson, first with no earlier findings and then with
// one that covers the same cause as a report.
TEST(ToolReports, ArePlacedAtTheirCauseAndLeftOutWhereTheCheckerSaysMore) {
    QTemporaryDir tmp;
    const Lesson lesson{tmp.path()};
    lesson.write(S, "WIDTH=640\nPICTURE=nope.bmp\n");
    lesson.write(R, "text a\nexample {a\nresopen \n");
    // Pairs of the tool's code and its text. The findings are expected in this same order, which
    // the indexes below rely on.
    const std::vector<std::pair<int, QString>> reports = {
        {5, "nope.bmp"}, {3, "example {a"}, {12, "RESOPEN script tag found with no ButtonID."}, {11, "Error in Rules"}};
    Findings none;
    addToolReports(LintLesson(lesson.dir), reports, none);
    ASSERT_EQ(none.all().size(), 4u) << dump(none).toStdString();
    EXPECT_EQ(findingText(none.all()[0]), "settings.txt:2: error: the tool reports code 5: the file 'nope.bmp' named by the setting PICTURE does not exist");
    EXPECT_EQ(none.all()[1].where.line, 2);
    EXPECT_EQ(none.all()[2].where.line, 3);
    EXPECT_EQ(none.all()[3].where.file, "rules.txt");
    Findings checked;
    // Stands for the checker's own result at the place where the code 5 report belongs.
    checked.error({S, 2}, QStringLiteral("PICTURE: tool/nope.bmp does not exist"));
    addToolReports(LintLesson(lesson.dir), reports, checked);
    // One earlier error and the three other reports make 4; a code 5 report added beside the first
    // would make 5.
    EXPECT_EQ(checked.errors(), 4);  // the code 5 report joined the checker's own finding
}

}  // namespace
