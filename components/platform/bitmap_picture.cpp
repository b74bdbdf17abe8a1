// The picture object over a bitmap handle, and the bridge between pictures and images.
#include "platform/bitmap_picture.h"

#include "platform/bitmap_registry.h"
#include "platform/qt_bridge.h"

namespace termix::qt {

// Presents a bitmap handle as a picture; the pixels stay in BitmapRegistry and are looked up at
// each request, so an unknown handle gives a size of 0. pictureOf registers an image and wraps it,
// and imageOf goes the other way.
BitmapPicture::BitmapPicture(HBITMAP bitmap, int16_t type, bool owns)
    : m_bitmap(bitmap), m_type(type), m_owns(owns) {}

BitmapPicture::~BitmapPicture() {
    if (m_owns) BitmapRegistry::instance().deleteBitmap(m_bitmap);
}

int32_t BitmapPicture::Width() const { return BitmapRegistry::instance().image(m_bitmap).width(); }
int32_t BitmapPicture::Height() const { return BitmapRegistry::instance().image(m_bitmap).height(); }

QImage imageOf(const IPicture* picture) {
    if (!picture) return QImage();
    return BitmapRegistry::instance().image(picture->Handle());
}

Picture pictureOf(const QImage& image, int16_t type) {
    const HBITMAP bitmap = BitmapRegistry::instance().addBitmap(image);
    // true hands the new bitmap to the picture, whose destructor deletes it.
    return std::make_shared<BitmapPicture>(bitmap, type, true);
}

}  // namespace termix::qt
