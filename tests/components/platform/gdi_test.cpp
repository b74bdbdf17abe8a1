// Bitmaps, memory contexts and block transfer, driven by the picture clipper of the system.
#include <gtest/gtest.h>

#include <QImage>

#include "controls/services.h"
#include "platform/bitmap_registry.h"
#include "platform/qt_bridge.h"
#include "platform/qt_gdi.h"
#include "util/c_picture_clip.h"

namespace termix::qt {
namespace {

// Checks an emulation of Windows bitmaps, memory contexts and block transfer, partly through the
// picture clipper and partly by direct calls. Bitmaps live in a process-wide registry and are
// known by handle, so several tests look there to see whether one was freed. This helper makes
// source images whose colours change with position, so that a copy taken from the wrong place
// shows up as a wrong pixel.
QImage gradient(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, (x * 7 + y * 3) % 256));
    return image;
}

class GdiTest : public testing::Test {
protected:
    // The clipper is created without a GDI argument and finds it through the installed services.
    // They point into this fixture, so TearDown has to clear them before m_gdi is destroyed.
    void SetUp() override {
        Services s;
        s.gdi = &m_gdi;
        installServices(s);
    }
    void TearDown() override { installServices({}); }
    QtGdi m_gdi;
};

TEST_F(GdiTest, ClipTakesTheRectangleInTheSourceFormat) {
    const QImage source = gradient(366, 247);
    Picture window = pictureOf(source);
    HBITMAP handle = window->Handle();
    int16_t x = 10, y = 20, cx = 100, cy = 50;
    Picture piece;
    auto clip = CPictureClip::create();
    ASSERT_EQ(clip->CreatePictureClip(handle, x, y, cx, cy, &piece), S_OK);
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->Width(), 100);
    EXPECT_EQ(piece->Height(), 50);
    const QImage got = imageOf(piece);
    EXPECT_EQ(got.format(), source.format());
    // Opposite corners pin down offset and size: (0, 0) comes from (10, 20), and (99, 49) from (10
    // + 99, 20 + 49) = (109, 69).
    EXPECT_EQ(got.pixel(0, 0), source.pixel(10, 20));
    EXPECT_EQ(got.pixel(99, 49), source.pixel(109, 69));
    EXPECT_EQ(imageOf(window), source);  // the source stays as it was, and usable
}

TEST_F(GdiTest, ReleasingTheClippedPictureFreesItsBitmap) {
    Picture window = pictureOf(gradient(50, 40));
    HBITMAP handle = window->Handle();
    int16_t x = 0, y = 0, cx = 10, cy = 10;
    BitmapRegistry::instance().stockBitmap();  // made once per process; not the clip's to free
    const std::size_t before = BitmapRegistry::instance().bitmapCount();
    Picture piece;
    CPictureClip::create()->CreatePictureClip(handle, x, y, cx, cy, &piece);
    ASSERT_TRUE(piece);
    // One more bitmap than before means that the clip's result is registered and no working bitmap
    // was left behind.
    EXPECT_EQ(BitmapRegistry::instance().bitmapCount(), before + 1);
    // The handle is noted while the picture is alive, because it is needed after the reset to ask
    // whether the bitmap is gone.
    const HBITMAP made = piece->Handle();
    piece.reset();
    EXPECT_EQ(BitmapRegistry::instance().bitmapCount(), before);
    EXPECT_FALSE(BitmapRegistry::instance().hasBitmap(made));
}

TEST_F(GdiTest, AFreshMemoryContextMakesMonochromeBitmaps) {
    const HDC dc = m_gdi.CreateCompatibleDC(0);
    // A new memory context holds a monochrome stock bitmap, and a compatible bitmap takes its
    // depth from what is selected. That gives depth 1 here.
    const HBITMAP mono = m_gdi.CreateCompatibleBitmap(dc, 4, 4);
    EXPECT_EQ(BitmapRegistry::instance().image(mono).depth(), 1);
    // The stock bitmap comes back when another is selected.
    const HGDIOBJ stock = m_gdi.SelectObject(dc, mono);
    EXPECT_EQ(stock, BitmapRegistry::instance().stockBitmap());
    EXPECT_FALSE(m_gdi.DeleteObject(mono));  // still selected
    // The stock bitmap must go back in before mono can be deleted, since a selected bitmap is
    // refused. SelectObject returns what it replaced, which confirms that mono was selected.
    EXPECT_EQ(m_gdi.SelectObject(dc, stock), mono);
    EXPECT_TRUE(m_gdi.DeleteObject(mono));
    EXPECT_TRUE(m_gdi.DeleteDC(dc));
}

// Each refused call has a plain failure value: 0 for a handle, false for a transfer, a negative
// status for a picture.
TEST_F(GdiTest, RejectsUnknownHandlesAndOtherRasterOperations) {
    const HDC a = m_gdi.CreateCompatibleDC(0);
    const HDC b = m_gdi.CreateCompatibleDC(0);
    EXPECT_EQ(m_gdi.SelectObject(a, 999), 0);
    // Both contexts are valid here, so the raster operation alone causes the refusal. The next
    // call uses SRCCOPY with an unknown source.
    EXPECT_FALSE(m_gdi.BitBlt(a, 0, 0, 1, 1, b, 0, 0, 0x00EE0086));
    EXPECT_FALSE(m_gdi.BitBlt(a, 0, 0, 1, 1, 12345, 0, 0, SRCCOPY));
    EXPECT_EQ(m_gdi.CreateCompatibleBitmap(a, 0, 5), 0);
    Picture p;
    PICTDESC bad;
    bad.hbitmap = 999;
    // Failing HRESULT values are negative, so this accepts any failure and does not fix the code.
    EXPECT_LT(m_gdi.OleCreatePictureIndirect(bad, true, &p), 0);
    EXPECT_FALSE(p);
    m_gdi.DeleteDC(a);
    m_gdi.DeleteDC(b);
}

TEST_F(GdiTest, APictureWithoutOwnershipLeavesTheBitmap) {
    const HBITMAP bitmap = BitmapRegistry::instance().addBitmap(gradient(3, 3));
    PICTDESC desc;
    desc.hbitmap = bitmap;
    Picture p;
    // The false argument leaves ownership with the caller: releasing the picture keeps the bitmap
    // registered, and the test has to delete it itself.
    ASSERT_EQ(m_gdi.OleCreatePictureIndirect(desc, false, &p), S_OK);
    p.reset();
    EXPECT_TRUE(BitmapRegistry::instance().hasBitmap(bitmap));
    EXPECT_TRUE(m_gdi.DeleteObject(bitmap));
}

}  // namespace
}  // namespace termix::qt
