// Toolkit facilities: twips, files, picture files, cursors and the application-wide pointer.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>

#include "base/failure.h"
#include "platform/bitmap_registry.h"
#include "platform/qt_bridge.h"
#include "platform/qt_cursors.h"
#include "platform/qt_toolkit.h"

namespace termix::qt {
namespace {

// Checks the Qt versions of file, picture and cursor services against real files in temporary
// folders. Failures are raised as exceptions with a number, which failureNumber turns into a value
// to compare. Pictures and cursors are handed out as handles, and their hot spots are read back
// from the bitmap registry or the cursor object. The cursor tests also look at Qt's override
// cursor, which belongs to the whole application, so they put it back before they end.
std::u16string u16(const QString& s) { return fromQString(s); }

// Returns 0 when nothing was raised. Exceptions other than Failure pass through and fail the test.
int failureNumber(const std::function<void()>& f) {
    try {
        f();
    } catch (const Failure& e) {
        return e.number();
    }
    return 0;
}

// A cursor file: an icon file with resource type 2 and the hot spot in the first entry.
QString writeCursor(const QString& path, QPoint hot) {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(qRgba(255, 0, 0, 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "ICO");
    // The file header is 6 bytes long with the type at offset 2, where 1 means icon and 2 means
    // cursor. Qt writes an icon, so this byte turns it into a cursor.
    bytes[2] = 2;
    // In a cursor's first entry, bytes 4 and 5 hold the hot spot's x and bytes 6 and 7 its y, low
    // byte first. Just the low bytes are filled from the point, so coordinates must stay small.
    bytes[6 + 4] = char(hot.x());
    bytes[6 + 5] = 0;
    bytes[6 + 6] = char(hot.y());
    bytes[6 + 7] = 0;
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

TEST(Toolkit, TwipsPerPixelFollowTheScreen) {
    QtToolkit t;
    // An inch has 1440 twips, so a screen of 96 dots per inch gives 15 twips per pixel.
    EXPECT_FLOAT_EQ(t.TwipsPerPixelX(), float(1440.0 / QGuiApplication::primaryScreen()->logicalDotsPerInchX()));
}

TEST(Toolkit, KillDeletesAndReportsMissingFiles) {
    QTemporaryDir dir;
    QtToolkit t;
    const QString path = dir.filePath("a.wav");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("x");
    f.close();
    EXPECT_TRUE(t.FileExists(u16(path)));
    EXPECT_FALSE(t.FileExists(u16(dir.path())));  // a folder is no file
    t.Kill(u16(path));
    EXPECT_FALSE(t.FileExists(u16(path)));
    // The file is already gone, so a second Kill must raise 53, the number for a file that was not
    // found.
    EXPECT_EQ(failureNumber([&] { t.Kill(u16(path)); }), 53);
}

TEST(Toolkit, LoadsPictureFilesOfEachFormat) {
    QTemporaryDir dir;
    QtToolkit t;
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(qRgb(0, 128, 255));
    for (const char* format : {"BMP", "PNG", "JPEG"}) {
        const QString path = dir.filePath(QString("p.") + format);
        ASSERT_TRUE(image.save(path, format));
        Picture p = t.LoadPicture(u16(path));
        ASSERT_TRUE(p) << format;
        EXPECT_EQ(p->Type(), 1);
        EXPECT_EQ(p->Width(), 7);
        EXPECT_EQ(p->Height(), 5);
        // JPEG loses some colour accuracy, so the blue value may be off by up to 8.
        EXPECT_NEAR(qBlue(imageOf(p).pixel(3, 2)), 255, 8) << format;
    }
}

// Decoded pictures are kept for files named again: a file rewritten in place, at the same size,
// must still load as it is now.
TEST(Toolkit, PictureFileLoadedAgainShowsItsNewContent) {
    QTemporaryDir dir;
    QtToolkit t;
    const QString path = dir.filePath("p.bmp");
    // BMP is not compressed, so the three files have equal size and size cannot reveal the change.
    // The third colour repeats the first, which also covers going back to content that was loaded
    // before.
    for (const QRgb colour : {qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(255, 0, 0)}) {
        QImage image(7, 5, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(path, "BMP"));
        Picture p = t.LoadPicture(u16(path));
        ASSERT_TRUE(p);
        EXPECT_EQ(imageOf(p).pixel(3, 2), colour);
    }
}

TEST(Toolkit, BadOrMissingPictureFilesFail) {
    QTemporaryDir dir;
    QtToolkit t;
    const QString junk = dir.filePath("junk.bmp");
    QFile f(junk);
    f.open(QIODevice::WriteOnly);
    f.write("not a picture at all");
    f.close();
    // A file that exists but holds no picture raises 481, which keeps it apart from a missing file
    // with 53.
    EXPECT_EQ(failureNumber([&] { t.LoadPicture(u16(junk)); }), 481);
    EXPECT_EQ(failureNumber([&] { t.LoadPicture(u16(dir.filePath("none.png"))); }), 53);
}

TEST(Cursors, CursorFilesKeepTheirHotSpot) {
    QTemporaryDir dir;
    const QString path = writeCursor(dir.filePath("hot.cur"), QPoint(5, 9));
    QtToolkit t;
    Picture p = t.LoadPicture(u16(path));
    // Type 3 is an icon, and cursor files count as such; bitmaps have type 1.
    EXPECT_EQ(p->Type(), 3);
    EXPECT_EQ(BitmapRegistry::instance().hotSpot(p->Handle()), QPoint(5, 9));
    QtCursors c;
    // The same file is loaded a second way, as a cursor handle, and must give the same hot spot. A
    // missing file gives handle 0 here and raises nothing.
    const HCURSOR hot = c.LoadCursorFromFileA(u16(path));
    ASSERT_NE(hot, 0);
    EXPECT_EQ(c.cursorOf(hot)->hotSpot(), QPoint(5, 9));
    EXPECT_EQ(c.LoadCursorFromFileA(u16(dir.filePath("missing.cur"))), 0);
}

TEST(Cursors, SystemCursorsAndTheShownCursor) {
    QtCursors c;
    const HCURSOR arrow = c.LoadCursorA(0, IDC_ARROW);
    const HCURSOR wait = c.LoadCursorA(0, IDC_WAIT);
    ASSERT_NE(arrow, 0);
    ASSERT_NE(wait, 0);
    EXPECT_NE(arrow, wait);
    // Asking again for a system cursor returns the same handle, so handles can be compared to tell
    // cursors apart.
    EXPECT_EQ(c.LoadCursorA(0, IDC_ARROW), arrow);
    // System cursors are found under instance 0 only; the same id with instance 1 gives 0.
    EXPECT_EQ(c.LoadCursorA(1, IDC_ARROW), 0);
    EXPECT_EQ(c.cursorOf(wait)->shape(), Qt::WaitCursor);

    // SetCursor returns the cursor shown before, which is the arrow at the start. Showing the
    // arrow means having no override at all, so setting it again removes the override and lets
    // widgets use their own cursors.
    EXPECT_EQ(c.SetCursor(wait), arrow);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_EQ(c.GetCursor(), wait);
    EXPECT_EQ(c.SetCursor(arrow), wait);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(Cursors, TheScreenPointerWinsOverTheShownCursor) {
    QTemporaryDir dir;
    QtToolkit t;
    QtCursors c;
    Picture icon = t.LoadPicture(u16(writeCursor(dir.filePath("c.cur"), QPoint(1, 2))));
    t.setScreenMousePointer(vbCustom, icon);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BitmapCursor);
    // The screen pointer stays in front, but the wait cursor is remembered: it appears once the
    // pointer goes back to vbDefault.
    c.SetCursor(c.LoadCursorA(0, IDC_WAIT));
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BitmapCursor);
    t.setScreenMousePointer(vbDefault, nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Clears the remaining override, which would otherwise stay for the tests that follow in this
    // process.
    c.SetCursor(c.LoadCursorA(0, IDC_ARROW));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace termix::qt
