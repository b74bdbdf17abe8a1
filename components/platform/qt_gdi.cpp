// Memory device contexts and block transfer on QImage.
#include "platform/qt_gdi.h"

#include <QPainter>
#include <cerrno>

#include "host/status.h"
#include "platform/bitmap_picture.h"
#include "platform/bitmap_registry.h"

namespace termix::qt {

namespace {
// Carries out drawing calls on images held by BitmapRegistry. A context stands only for the bitmap
// selected into it, so each call first resolves the context to a bitmap handle and then to an
// image. BitBlt changes a copy of the target image and writes it back under the same handle.
// Failures set errno and return 0 or false, except in picture creation, which returns a status
// code.
constexpr int32_t kPictDescSize = 20;
constexpr uint32_t kPictureBitmap = 1;
constexpr HRESULT kInvalidArgument = static_cast<HRESULT>(0x80070057);
constexpr int32_t kMaxSide = 32767;

QImage::Format screenFormat() { return QImage::Format_RGB32; }

// Copies a rectangle of pixels; parts outside the source keep the target's pixels.
void copyPixels(QImage& target, int x, int y, int w, int h, const QImage& source, int sx, int sy) {
    if (target.format() == QImage::Format_Mono || target.format() == QImage::Format_MonoLSB) {
        // copy pads whatever lies outside the source, so the loop below tests source.valid to keep
        // that padding out of the target.
        const QImage piece = source.copy(sx, sy, w, h).convertToFormat(target.format(), Qt::MonoOnly);
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col)
                if (target.valid(x + col, y + row) && source.valid(sx + col, sy + row))
                    target.setPixel(x + col, y + row, piece.pixelIndex(col, row));
        return;
    }
    QPainter painter(&target);
    // Replaces the target's pixels instead of blending them by alpha.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setClipRect(QRect(x, y, w, h));
    // The whole source is drawn shifted and the clip cuts out the rectangle: with x = 10 and sx =
    // 4 it starts at 6, so source column 4 lands on target column 10.
    painter.drawImage(QPoint(x - sx, y - sy), source);
}
}  // namespace

HDC QtGdi::CreateCompatibleDC(HDC dc) {
    auto& registry = BitmapRegistry::instance();
    // A nonzero dc is only checked for existence; the new context takes nothing from it.
    if (dc != 0 && !registry.selected(dc)) {
        errno = EINVAL;
        return 0;
    }
    return registry.addContext();
}

bool QtGdi::DeleteDC(HDC dc) { return BitmapRegistry::instance().deleteContext(dc); }

HGDIOBJ QtGdi::SelectObject(HDC dc, HGDIOBJ object) {
    const HBITMAP previous = BitmapRegistry::instance().select(dc, object);
    // 0 can only mean failure, since a context holds the stock bitmap from the start.
    if (previous == 0) errno = EINVAL;
    return previous;
}

HBITMAP QtGdi::CreateCompatibleBitmap(HDC dc, int32_t width, int32_t height) {
    auto& registry = BitmapRegistry::instance();
    // Sides from 1 to 32767 pass; 32768 is refused before anything is allocated.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        errno = EINVAL;
        return 0;
    }
    QImage::Format format = screenFormat();
    if (dc != 0) {
        const auto held = registry.selected(dc);
        if (!held) {
            errno = EINVAL;
            return 0;
        }
        // The format follows the selected bitmap: a fresh memory context still holds the
        // monochrome stock bitmap, so the result is monochrome too, while dc 0 gives the 32-bit
        // screen format.
        format = registry.image(*held).format();
    }
    QImage image(width, height, format);
    if (image.isNull()) {
        errno = ENOMEM;
        return 0;
    }
    if (format == QImage::Format_Mono || format == QImage::Format_MonoLSB) {
        // Index 0 is black and 1 is white, so fill(0) gives black. A new QImage has uninitialised
        // pixels and needs the fill in either format.
        image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        image.fill(0);
    } else {
        image.fill(Qt::black);
    }
    return registry.addBitmap(std::move(image));
}

bool QtGdi::BitBlt(HDC target, int32_t x, int32_t y, int32_t width, int32_t height, HDC source, int32_t sourceX,
                   int32_t sourceY, int32_t rop) {
    auto& registry = BitmapRegistry::instance();
    const auto to = registry.selected(target);
    const auto from = registry.selected(source);
    if (rop != SRCCOPY || !to || !from || width < 0 || height < 0) {
        errno = EINVAL;
        return false;
    }
    // QImage detaches on writing, so when both contexts resolve to the same bitmap the source
    // still reads the old pixels, even where the rectangles overlap.
    QImage image = registry.image(*to);
    copyPixels(image, x, y, width, height, registry.image(*from), sourceX, sourceY);
    return registry.setImage(*to, std::move(image));
}

bool QtGdi::DeleteObject(HGDIOBJ object) {
    const bool deleted = BitmapRegistry::instance().deleteBitmap(object);
    // A bitmap still selected into a context also fails; SelectObject has to put another in its
    // place first.
    if (!deleted) errno = EINVAL;
    return deleted;
}

int32_t QtGdi::OleCreatePictureIndirect(const PICTDESC& desc, bool own, Picture* result) {
    if (!result) return E_POINTER;
    // Cleared before the checks, so a failed call leaves a null picture and not the caller's old
    // one.
    result->reset();
    if (desc.cbSizeofstruct != kPictDescSize || desc.picType != kPictureBitmap ||
        !BitmapRegistry::instance().hasBitmap(desc.hbitmap))
        return kInvalidArgument;
    *result = std::make_shared<BitmapPicture>(desc.hbitmap, int16_t{1}, own);
    return S_OK;
}

}  // namespace termix::qt
