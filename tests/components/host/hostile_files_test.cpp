// Tests of reading untrusted lesson files: the opener's refusals, picture and page limits, resources of
// host pages, keyed collections at scale, stale temporary folders.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUrl>
#include <functional>

#include "dictionary.h"
#include "files/file_limits.h"
#include "files/lesson_file.h"
#include "host/collection.h"
#include "host_page.h"
#include "platform/qt_string.h"
#include "temp_root.h"
#include "tool_library.h"
#include "write_file.h"

using namespace termix;
using namespace termix::host;

namespace {

// Format_Mono stores one bit per pixel, so even the 5000 x 6000 picture costs under 4 MB to build
// here. The fill is needed because a new QImage starts with undefined pixels.
QByteArray png(int width, int height) {
    QImage image(width, height, QImage::Format_Mono);
    image.fill(0);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A lesson folder and, beside it, a folder whose files no lesson may read.
class HostileFiles : public ::testing::Test {
public:
    // Runs before each test of the fixture, on a fresh folder. Nothing creates lesson/ or outside/
    // beforehand, so writeFile has to make missing parent folders; the mkfifo and link calls below
    // rely on lesson/ existing by then.
    void SetUp() override {
        writeFile(lesson("settings.txt"), "WIDTH=640\n");
        writeFile(outside("secret.txt"), "OUTSIDE\n");
    }
    // Plain joining, with no clean-up of the path: "tool/../x" reaches the code under test as
    // written. Without a name it yields the lesson folder with a trailing slash, which serves as
    // the root.
    QString lesson(const QString& name = {}) const { return dir.path() + QStringLiteral("/lesson/") + name; }
    QString outside(const QString& name) const { return dir.path() + QStringLiteral("/outside/") + name; }
    // Folds both outcomes into one string, "open" or the opener's reason, so that a test can
    // compare a single value and a failure prints the reason.
    QString openError(const QString& path, files::FileKind kind = files::FileKind::Text) const {
        const auto file = files::LessonFile::openIn(lesson(), path, kind);
        return file.isOpen() ? QStringLiteral("open") : file.error();
    }
    // Deleted with its contents when the fixture object goes, which is after each test, so files
    // made by one case cannot reach the next.
    QTemporaryDir dir;
};

struct Refusal {
    const char* name;
    // Kept as a function because the table is built at program start, before a fixture or its
    // folder exists; the test body calls it once SetUp has run.
    std::function<QString(const HostileFiles&)> make;  // makes the file, returns the path to open
    const char* error;
};

// HostileFiles is already a ::testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class OpenerRefusal : public HostileFiles, public ::testing::WithParamInterface<Refusal> {};

// Each of these would block, exhaust memory or read outside the lesson if opened naively.
TEST_P(OpenerRefusal, GivesTheReasonWithoutBlocking) {
    const QString path = GetParam().make(*this);
    EXPECT_EQ(openError(path), QString::fromUtf8(GetParam().error));
}

// The name of each entry becomes the end of a test name, so it must be unique and consist of
// letters, digits or underscores.
const Refusal kRefusals[] = {
    {"Fifo", [](const HostileFiles& t) {
         // Opening a FIFO for reading normally waits for a writer, and none ever comes here: an
         // opener that did so would hang the test, not fail it.
         const QString p = t.lesson("rules.txt");
         ::mkfifo(QFile::encodeName(p).constData(), 0600);
         return p;
     }, "not a regular file"},
    {"LinkToDevZero", [](const HostileFiles& t) {
         // Reading /dev/zero never reaches an end. The reason expected is the place the link leads
         // to, not the kind of file found there.
         const QString p = t.lesson("rules.txt");
         QFile::link(QStringLiteral("/dev/zero"), p);
         return p;
     }, "outside the lesson folder"},
    {"LinkToOutsideFile", [](const HostileFiles& t) {
         const QString p = t.lesson("rules.txt");
         QFile::link(t.outside("secret.txt"), p);
         return p;
     }, "outside the lesson folder"},
    {"FolderLinkedOutside", [](const HostileFiles& t) {
         // Here the folder is the link and the last part of the path is an ordinary file, so a
         // check of the last part alone would not notice that the path leaves the lesson.
         QFile::link(QFileInfo(t.outside("secret.txt")).absolutePath(), t.lesson("interface"));
         return t.lesson("interface/secret.txt");
     }, "outside the lesson folder"},
    {"ClimbingName", [](const HostileFiles& t) {
         // The tool folder must exist for the path to resolve: from lesson/tool two steps up lead
         // beside the lesson, to outside/secret.txt. Otherwise the case could end as a missing
         // file.
         QDir().mkpath(t.lesson("tool"));
         return t.lesson("tool/../../outside/secret.txt");
     },
     "outside the lesson folder"},
    {"Folder", [](const HostileFiles& t) {
         QDir().mkpath(t.lesson("rules.txt"));
         return t.lesson("rules.txt");
     }, "not a regular file"},
    {"SparseFileOverTheLimit", [](const HostileFiles& t) {
         const QString p = t.lesson("rules.txt");
         QFile f(p);
         // Resizing gives the file its length without writing data, one byte past the limit:
         // 8388609 against 8388608. The QFile closes when the lambda returns, before the opener
         // sees the path.
         f.open(QIODevice::WriteOnly);
         f.resize(files::kMaxTextFileBytes + 1);
         return p;
     }, "larger than 8388608 bytes"},
    {"Missing", [](const HostileFiles& t) { return t.lesson("rules.txt"); }, "not found"},
};
INSTANTIATE_TEST_SUITE_P(Files, OpenerRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostileFiles, ReadsFilesInsideAndLinksThatStayInside) {
    writeFile(lesson("tool/a.txt"), "alpha");
    QFile::link(lesson("tool/a.txt"), lesson("interface-link.txt"));
    EXPECT_EQ(files::readFileIn(lesson(), lesson("tool/a.txt"), files::FileKind::Text), QByteArray("alpha"));
    EXPECT_EQ(files::readFileIn(lesson(), lesson("interface-link.txt"), files::FileKind::Text), QByteArray("alpha"));
    // Climbing as such is no reason to refuse: lesson/tool/../settings.txt resolves to
    // lesson/settings.txt, still within the root. The tool folder exists because a.txt was written
    // into it above.
    EXPECT_EQ(openError(lesson("tool/../settings.txt")), QStringLiteral("open"));
}

TEST_F(HostileFiles, RegisteredRootsDecideAndWithoutThemAFileStaysInItsFolder) {
    writeFile(lesson("tool/a.txt"), "alpha");
    // The roots are state shared by the whole process. They are emptied first to test the case
    // without roots, and again at the end so that later tests do not inherit this lesson folder.
    files::setLessonRoots({});
    EXPECT_TRUE(files::LessonFile::open(lesson("tool/a.txt"), files::FileKind::Text).isOpen());
    // Without roots the limit is the folder as the path names it, lesson/tool, and the resolved
    // file lies one level above it. With lesson/ registered, the same path opens below.
    EXPECT_FALSE(files::LessonFile::open(lesson("tool/../settings.txt"), files::FileKind::Text).isOpen());
    files::setLessonRoots({lesson()});
    EXPECT_TRUE(files::LessonFile::open(lesson("tool/../settings.txt"), files::FileKind::Text).isOpen());
    EXPECT_FALSE(files::LessonFile::open(outside("secret.txt"), files::FileKind::Text).isOpen());
    files::setLessonRoots({});
}

TEST(PictureLimits, APictureIsRefusedByItsDecodedSize) {
    QString why;
    EXPECT_FALSE(files::decodePicture(png(8, 8)).isNull());
    // 5000 x 6000 is 30,000,000 pixels, over the limit of 16,777,216 (4096 x 4096), though the
    // blank picture compresses to a small file. A limit on file bytes would not catch it.
    EXPECT_TRUE(files::decodePicture(png(5000, 6000), {}, &why).isNull());
    EXPECT_EQ(why, QStringLiteral("larger than 16777216 pixels"));
    EXPECT_TRUE(files::decodePicture("not a picture", {}, &why).isNull());
}

TEST_F(HostileFiles, APictureTooLargeIsNotAnAcceptedFile) {
    writeFile(lesson("big.png"), png(5000, 6000));
    writeFile(lesson("small.png"), png(8, 8));
    EXPECT_FALSE(files::isAcceptedLessonFile(lesson("big.png")));
    EXPECT_TRUE(files::isAcceptedLessonFile(lesson("small.png")));
    EXPECT_TRUE(files::isAcceptedLessonFile(lesson("settings.txt")));  // not a picture: only the file rules
}

// The host's own readers of lesson and library files go through the opener too.
TEST_F(HostileFiles, DictionaryAndClassFileRefuseFifosAndOversizedFiles) {
    ::mkfifo(QFile::encodeName(lesson("dictionary.tsv")).constData(), 0600);
    EXPECT_EQ(lookUpWord(lesson("dictionary.tsv"), QStringLiteral("hello")), std::nullopt);
    // QFile::link does not replace an existing file, so the FIFO has to go before the link can
    // take its name.
    QFile::remove(lesson("dictionary.tsv"));
    QFile::link(outside("secret.txt"), lesson("dictionary.tsv"));
    EXPECT_EQ(lookUpWord(lesson("dictionary.tsv"), QStringLiteral("OUTSIDE")), std::nullopt);

    writeFile(dir.path() + QStringLiteral("/classes/CTermix.class"), "library=/x/libtermix.so\n");
    EXPECT_EQ(ToolLibrary::libraryOfClassFile(dir.path() + QStringLiteral("/classes/CTermix.class")),
              QStringLiteral("/x/libtermix.so"));
    QFile big(dir.path() + QStringLiteral("/classes/CTermix.class"));
    // Append keeps the valid library line at the start, and the resize then only lengthens the
    // file. The empty answer below is therefore due to the size and not to a missing entry.
    ASSERT_TRUE(big.open(QIODevice::Append));
    big.resize(files::kMaxClassFileBytes + 1);  // a corrupted class file: sparse, far past a class file's size
    big.close();
    EXPECT_EQ(ToolLibrary::libraryOfClassFile(big.fileName()), QString());
}

struct Nesting {
    const char* html;
    int depth;
};
// The depth is the deepest point reached, not the number of elements: the second case has four
// elements but nests div, div, b, giving 3. In the nested table case six tags are open and the
// result is 2, so tr and td add no level.
class PageNesting : public ::testing::TestWithParam<Nesting> {};
TEST_P(PageNesting, CountsOnlyElementsThatNest) { EXPECT_EQ(htmlNestingDepth(QString::fromUtf8(GetParam().html)), GetParam().depth); }
INSTANTIATE_TEST_SUITE_P(Html, PageNesting,
                         ::testing::Values(Nesting{"<p>one<p>two<br><img src=a.png>", 0},
                                           Nesting{"<div><div><b>x</b></div></div><div></div>", 3},
                                           Nesting{"<table><tr><td><table><tr><td>x", 2},
                                           Nesting{"<!-- <div><div> --><i/>", 0},
                                           // A '<' that starts no tag is text: the tags after it still count.
                                           Nesting{"1 < 2 <div><div>x</div></div>", 2}));

TEST_F(HostileFiles, DeepPagesAreRefusedOrdinaryOnesLoad) {
    QByteArray deep;
    // Each round opens one more table inside the last cell and closes nothing, giving 3000 levels
    // by the count tested above, far beyond the limit of 64.
    for (int i = 0; i < 3000; ++i) deep += "<table><tr><td>";
    writeFile(lesson("host/deep.html"), deep);
    writeFile(lesson("host/ok.html"), "<h1>Help</h1><p>text");
    QString why;
    EXPECT_FALSE(loadHostPage(lesson(), lesson("host/deep.html"), &why));
    EXPECT_EQ(why, QStringLiteral("nested deeper than 64 levels"));
    // An accepted page comes back as its text unchanged, with the unclosed paragraph left as it
    // is.
    EXPECT_EQ(loadHostPage(lesson(), lesson("host/ok.html")), QStringLiteral("<h1>Help</h1><p>text"));
}

// A lesson's text saved as UTF-16 ("Unicode" in some editors) is refused with why, not read as a
// line of nonsense each; UTF-8 text, with a byte-order mark or without, short or not, is read.
TEST_F(HostileFiles, TextSavedAsUtf16IsRefusedWithWhy) {
    const QString text = QStringLiteral("text Grüß dich!\naudio hello.wav\n");
    // size() counts UTF-16 units, hence two bytes each. utf16() gives them in the machine's own
    // byte order, so this is little-endian text on a little-endian machine, and the swap below
    // makes the other order.
    const QByteArray le(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    QByteArray be = le;
    for (qsizetype i = 0; i + 1 < be.size(); i += 2) std::swap(be[i], be[i + 1]);
    const struct {
        const char* name;
        QByteArray bytes;
        bool refused;
    } cases[] = {
        {"UTF-16LE with its mark", "\xFF\xFE" + le, true},
        {"UTF-16BE with its mark", "\xFE\xFF" + be, true},
        {"UTF-16LE without a mark", le, true},
        {"UTF-8", text.toUtf8(), false},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + text.toUtf8(), false},
        {"one character", "x", false},
    };
    for (const auto& c : cases) {
        writeFile(lesson("rules.txt"), c.bytes);
        QString why;
        const auto bytes = files::readFileIn(lesson(), lesson("rules.txt"), files::FileKind::Text, &why);
        // An empty result means the file was refused, so its negation is compared with the
        // expected refusal; the case name tells which of the loop's files failed.
        EXPECT_EQ(!bytes, c.refused) << c.name;
        if (c.refused) {
            EXPECT_EQ(why, QStringLiteral("UTF-16 text, not UTF-8 (save it as UTF-8)")) << c.name;
        }
    }
}

TEST_F(HostileFiles, PageResourcesComeOnlyFromInsideTheLesson) {
    writeFile(lesson("host/pic.png"), png(8, 8));
    // A valid picture, the same as the one inside, so that its refusal below can only come from
    // where it lies and not from its content.
    writeFile(outside("pic.png"), png(8, 8));
    ::mkfifo(QFile::encodeName(lesson("host/fifo.png")).constData(), 0600);
    // QApplication keeps references to argc and argv, so both must outlive it; being declared
    // first, they are destroyed last. The browser comes after the application for the same reason:
    // a widget must go before it.
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);  // a widget needs one
    HostPageBrowser browser(lesson(), lesson("host"));
    // Two kinds of null matter here: the variant must hold something, while the image inside it
    // may be null, which is how a refusal shows.
    const auto image = [&](const QString& name) {
        const QVariant v = browser.loadResource(QTextDocument::ImageResource, QUrl(name));
        EXPECT_FALSE(v.isNull()) << qPrintable(name);  // a null answer lets the document read it itself
        return v.value<QImage>();
    };
    EXPECT_FALSE(image(QStringLiteral("pic.png")).isNull());
    // The same refusal for several spellings: an absolute device path, a FIFO inside the lesson, a
    // climbing relative path, a file URL and a plain absolute path. Relative names start from
    // lesson/host, so two steps up leave the lesson.
    for (const QString& name : {QStringLiteral("/dev/zero"), QStringLiteral("fifo.png"), QStringLiteral("../../outside/pic.png"),
                                QUrl::fromLocalFile(outside("pic.png")).toString(), outside("pic.png")})
        EXPECT_TRUE(image(name).isNull()) << qPrintable(name);
    const QVariant page = browser.loadResource(QTextDocument::HtmlResource, QUrl(QStringLiteral("../../outside/secret.txt")));
    EXPECT_FALSE(page.isNull());
    EXPECT_TRUE(page.toString().isEmpty());
}

// A link leads to another page of the lesson or to a place on this one; a web address, or a page
// missing or outside, leaves the page as it is (the view alone would show an empty page, a dead
// end) and is told with why.
TEST_F(HostileFiles, APageLinkThatLeadsNowhereKeepsThePage) {
    writeFile(lesson("host/a.html"), "<p>First page</p>");
    writeFile(lesson("host/b.html"), "<p>Second page</p>");
    writeFile(outside("c.html"), "<p>Outside</p>");
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    HostPageBrowser browser(lesson(), lesson("host"));
    // With openLinks off, QTextBrowser does not navigate on a click by itself, which leaves the
    // decision to follow(), called directly below.
    EXPECT_FALSE(browser.openLinks());
    QStringList told;
    browser.setRefusedLinkHandler([&](const QString& link, const QString& why) { told << link + QStringLiteral(": ") + why; });
    const struct {
        const char* link;
        const char* why;
    } nowhere[] = {
        {"http://example.com/page.html", "only files of the lesson"},
        {"file:///etc/passwd", "only files of the lesson"},
        {"missing.html", "not found"},
        {"../../outside/c.html", "outside the lesson folder"},
    };
    for (const auto& [link, why] : nowhere) {
        // Puts the known page back for each link, so that one link's outcome cannot hide or cause
        // the next one's.
        browser.setHtml(QStringLiteral("<p>First page</p>"));
        told.clear();
        browser.follow(QUrl(QString::fromUtf8(link)));
        EXPECT_EQ(browser.toPlainText(), QStringLiteral("First page")) << link;
        // An ASSERT, because told[0] is read next and would be out of range if nothing had been
        // reported.
        ASSERT_EQ(told.size(), 1) << link;
        EXPECT_TRUE(told[0].startsWith(QString::fromUtf8(link)) && told[0].contains(QString::fromUtf8(why))) << qPrintable(told[0]);
    }
    // The last refused link left its entry here; without clearing, the final check that nothing
    // was told would fail.
    told.clear();
    browser.follow(QUrl(QStringLiteral("b.html")));
    EXPECT_EQ(browser.toPlainText(), QStringLiteral("Second page"));
    browser.follow(QUrl(QStringLiteral("#top")));  // a place on the page: it stays
    EXPECT_EQ(browser.toPlainText(), QStringLiteral("Second page"));
    EXPECT_TRUE(told.isEmpty()) << qPrintable(told.join('\n'));
}

TEST(KeyedCollection, KeepsOrderAndCaseRulesAtScale) {
    auto c = StringCollection::create();
    for (int i = 0; i < 100000; ++i) c->add(u"Key" + qt::fromQString(QString::number(i)), u"v");
    // Differs from "Key5" only in letter case, so it replaces that entry and adds none. With the
    // keyless "plain" the count becomes 100000 + 1.
    c->add(u"KEY5", u"replaced");
    c->add(u"plain");
    int32_t count = 0;
    c->Count(&count);
    EXPECT_EQ(count, 100001);
    std::u16string out;
    ASSERT_TRUE(succeeded(c->Item(Variant(std::u16string(u"key5")), &out)));
    EXPECT_EQ(out, u"replaced");
    // A number selects by position, counted from 1: Key0 is at 1, so Key5 is at 6. Had the
    // replacement been moved to the end, another value would stand here.
    ASSERT_TRUE(succeeded(c->Item(Variant(6.0), &out)));  // replaced in its place, not moved
    EXPECT_EQ(out, u"replaced");
    EXPECT_FALSE(succeeded(c->Item(Variant(std::u16string()), &out)));
}

TEST(StaleTempFolders, OnlyFoldersOfDeadOwnersGo) {
    QTemporaryDir base;
    // A process that has ended: its ID with a start time that no live process has.
    QProcess done;
    done.start(QStringLiteral("true"));
    done.waitForFinished();
    // The note is a process ID, a space, a start time and a newline. QProcess reports 0 as the ID
    // when no process is running, and then 999999 is written.
    const QByteArray deadNote = QByteArray::number(done.processId() > 0 ? done.processId() : 999999) + " 1\n";
    writeFile(base.path() + QStringLiteral("/termix-dead01/.owner"), deadNote);
    writeFile(base.path() + QStringLiteral("/termix-dead01/take.wav"), "take");
    writeFile(base.path() + QStringLiteral("/termix-nonote/take.wav"), "take");
    // Carries the dead owner's note but lacks the termix- prefix, so it must stay: the name is
    // checked as well as the note. The folder without a note covers the opposite case.
    writeFile(base.path() + QStringLiteral("/other-dead01/.owner"), deadNote);
    {
        TempRoot live;  // its own folder lives under XDG_RUNTIME_DIR, not base
        ASSERT_TRUE(live.isValid());
        EXPECT_TRUE(QFile::exists(live.path() + QStringLiteral("/.owner")));
        // A live owner's folder is kept: copy the live note into base.
        QFile note(live.path() + QStringLiteral("/.owner"));
        ASSERT_TRUE(note.open(QIODevice::ReadOnly));
        // The copied note still names a live owner when the cleaning runs, although the TempRoot
        // is gone by then: the owner is this test process, not the object.
        writeFile(base.path() + QStringLiteral("/termix-alive1/.owner"), note.readAll());
    }
    // The result is the number of folders removed: of the four in base, just termix-dead01 has
    // both the prefix and a dead owner's note.
    EXPECT_EQ(removeStaleTempFolders(base.path()), 1);
    EXPECT_FALSE(QDir(base.path() + QStringLiteral("/termix-dead01")).exists());
    EXPECT_TRUE(QDir(base.path() + QStringLiteral("/termix-nonote")).exists());
    EXPECT_TRUE(QDir(base.path() + QStringLiteral("/termix-alive1")).exists());
    EXPECT_TRUE(QDir(base.path() + QStringLiteral("/other-dead01")).exists());
}

}  // namespace
