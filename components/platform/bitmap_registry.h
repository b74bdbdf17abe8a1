// Bitmap and memory device context handles over QImage; a memory context starts with the stock bitmap.
#pragma once

#include <QImage>
#include <QPoint>
#include <map>
#include <mutex>
#include <optional>

#include "platform/handles.h"

namespace termix::qt {

class BitmapRegistry {
public:
    static BitmapRegistry& instance();

    HBITMAP addBitmap(QImage image, QPoint hotSpot = {});
    bool hasBitmap(HBITMAP handle) const;
    QImage image(HBITMAP handle) const;
    QPoint hotSpot(HBITMAP handle) const;
    // Writes over a bitmap's pixels (the handle stays); false when there is no such bitmap.
    bool setImage(HBITMAP handle, QImage image);
    // Deletes a bitmap; false when it is unknown or selected into a context. The stock bitmap stays.
    bool deleteBitmap(HBITMAP handle);
    // The 1x1 monochrome bitmap every new memory context holds.
    HBITMAP stockBitmap();

    HDC addContext();
    bool deleteContext(HDC dc);
    // The bitmap selected into a context; none for an unknown context.
    std::optional<HBITMAP> selected(HDC dc) const;
    // Selects a bitmap; returns the previous one, 0 when the context or bitmap is unknown.
    HBITMAP select(HDC dc, HBITMAP bitmap);

    std::size_t bitmapCount() const;

private:
    bool isSelectedLocked(HBITMAP bitmap) const;
    struct Bitmap {
        QImage image;
        QPoint hotSpot;
    };
    mutable std::mutex m_mutex;
    std::map<HBITMAP, Bitmap> m_bitmaps;
    std::map<HDC, HBITMAP> m_contexts;
    HBITMAP m_stock = 0;
    int32_t m_next = 0x20000;
};

}  // namespace termix::qt
