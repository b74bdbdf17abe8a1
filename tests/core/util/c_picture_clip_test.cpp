// CPictureClip: the clipped pixels, the untouched source, and no leaked bitmaps or contexts.
#include <gtest/gtest.h>

#include "controls/services.h"
#include "fakes/fake_gdi.h"
#include "fakes/fake_picture.h"
#include "util/c_picture_clip.h"

namespace termix {
namespace {

// Clips rectangles from a bitmap in a fake GDI and checks the copied pixels, the state of the
// source and the number of live bitmaps and device contexts. Every source pixel gets a value made
// from its own position, so a copied pixel tells where it came from: (10, 20) gives 10020. The
// values are unique because y stays below 1000. SetUp installs the fake before it creates the
// source, and clip() runs the call under test.
uint32_t pattern(int32_t x, int32_t y) { return static_cast<uint32_t>(x * 1000 + y); }

class PictureClipTest : public testing::Test {
protected:
    void SetUp() override {
        Services s;
        s.gdi = &gdi;
        installServices(s);
        source = gdi.createBitmap(366, 247, pattern);
    }
    // The installed services point to the gdi member, so they are taken out before the fixture is
    // destroyed.
    void TearDown() override { installServices(Services{}); }

    Picture clip(int16_t x, int16_t y, int16_t cx, int16_t cy) {
        Picture result;
        // Passes a copy, so that the comparison afterwards shows whether the call changed the
        // handle.
        HBITMAP handle = source;
        EXPECT_EQ(CPictureClip::create()->CreatePictureClip(handle, x, y, cx, cy, &result), S_OK);
        EXPECT_EQ(handle, source);
        return result;
    }

    fakes::FakeGdi gdi;
    HBITMAP source = 0;
};

TEST_F(PictureClipTest, CopiesTheRectangleInTheSourceFormat) {
    Picture piece = clip(10, 20, 100, 50);
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->Type(), 1);
    const auto* bitmap = gdi.bitmap(piece->Handle());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->width, 100);
    EXPECT_EQ(bitmap->height, 50);
    EXPECT_EQ(bitmap->bitsPerPixel, fakes::FakeGdi::kScreenBits);  // not monochrome
    // A bitmap still selected into a device context could not be selected into another one or
    // deleted.
    EXPECT_EQ(bitmap->selectedInto, 0);
    EXPECT_EQ(gdi.pixel(piece->Handle(), 0, 0), pattern(10, 20));
    // The far corner catches sizes that are off by one: 10 + 99 is 109 and 20 + 49 is 69.
    EXPECT_EQ(gdi.pixel(piece->Handle(), 99, 49), pattern(109, 69));
}

TEST_F(PictureClipTest, LeavesTheSourceUsableAndUnchanged) {
    Picture piece = clip(10, 20, 100, 50);
    const auto* bitmap = gdi.bitmap(source);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->selectedInto, 0);
    EXPECT_EQ(gdi.pixel(source, 10, 20), pattern(10, 20));
    // Its owner can still clip from it.
    Picture again = clip(0, 0, 5, 5);
    EXPECT_EQ(gdi.pixel(again->Handle(), 4, 4), pattern(4, 4));
}

TEST_F(PictureClipTest, ReleasingThePictureFreesItsBitmap) {
    // The one live bitmap is the source.
    EXPECT_EQ(gdi.liveBitmaps(), 1);
    {
        Picture piece = clip(10, 20, 100, 50);
        EXPECT_EQ(gdi.liveBitmaps(), 2);
    }
    // The picture owns its bitmap, so the end of the block frees the copy and leaves the source.
    EXPECT_EQ(gdi.liveBitmaps(), 1);
    EXPECT_EQ(gdi.liveDCs(), 0);
}

TEST_F(PictureClipTest, FailingPictureCallGivesNothingAndFreesTheBitmap) {
    gdi.failOn("OleCreatePictureIndirect");
    // Starts with a picture in place, so that the empty result proves the call cleared it.
    Picture result = std::make_shared<fakes::FakePicture>(1, 1);
    HBITMAP handle = source;
    int16_t x = 0, y = 0, cx = 10, cy = 10;
    EXPECT_EQ(CPictureClip::create()->CreatePictureClip(handle, x, y, cx, cy, &result), S_OK);
    EXPECT_FALSE(result);
    // The copy had no picture to own it, so the call itself must delete it.
    EXPECT_EQ(gdi.liveBitmaps(), 1);
    EXPECT_EQ(gdi.liveDCs(), 0);
}

}  // namespace
}  // namespace termix
