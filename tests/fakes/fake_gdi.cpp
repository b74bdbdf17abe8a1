// A real tiny bitmap model for the picture-clipping tests.
#include "fakes/fake_gdi.h"

#include <algorithm>
#include <memory>

#include "fakes/fake_picture.h"
#include "host/status.h"

namespace termix::fakes {

namespace {

// Keeps bitmaps as pixel arrays and memory contexts as a map from context to selected bitmap, both
// numbered from the single counter m_next. The IGdi operations first report their name through
// hit, then check the handles, then change state. A selection is stored twice, in m_dcs and in the
// bitmap's selectedInto, and the two must change together: DeleteObject and SelectObject decide by
// selectedInto, drawing goes by m_dcs. Pixels pass through convert on the way into a bitmap, so
// one of 1 bit per pixel holds pure black or white whether it was filled or drawn on.
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057);

// A pixel as a bitmap of the given format stores it (monochrome: black or white by brightness).
uint32_t convert(uint32_t colour, int bitsPerPixel) {
    // Drops the top byte, so stored pixels compare equal to plain 0x00BBGGRR values.
    colour &= 0xFFFFFF;
    if (bitsPerPixel != 1) return colour;
    // Red is the low byte. Pure green 0x00FF00 weighs 255 * 587 / 1000 = 149 and turns white; pure
    // red 0x0000FF weighs 76 and turns black.
    const uint32_t r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    return (r * 299 + g * 587 + b * 114) / 1000 >= 128 ? 0xFFFFFF : 0;
}

}  // namespace

// Must exist before the first context does, because CreateCompatibleDC selects it; liveBitmaps
// subtracts it again.
FakeGdi::FakeGdi() { m_bitmaps[kStockBitmap] = Bitmap{1, 1, 1, {0}, 0}; }

HBITMAP FakeGdi::createBitmap(int32_t width, int32_t height, std::function<uint32_t(int32_t, int32_t)> fill,
                              int bitsPerPixel) {
    // The cast comes before the multiplication so that the product is formed in size_t, not in 32
    // bits. The size is taken as given; CreateCompatibleBitmap turns away zero and negative sizes
    // before calling here.
    Bitmap b{width, height, bitsPerPixel, std::vector<uint32_t>(static_cast<std::size_t>(width) * height, 0), 0};
    if (fill) {
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                b.pixels[static_cast<std::size_t>(y) * width + x] = convert(fill(x, y), bitsPerPixel);
    }
    // Counting starts at 0x1000, above kStockBitmap (0x0F00), so new handles differ from the stock
    // bitmap and from 0, which means failure.
    const HBITMAP h = m_next++;
    m_bitmaps[h] = std::move(b);
    return h;
}

uint32_t FakeGdi::pixel(HBITMAP handle, int32_t x, int32_t y) const {
    const Bitmap* b = bitmap(handle);
    // Unknown handles and outside positions read as 0, the same value as a black pixel; use
    // bitmap() to tell them apart.
    if (!b || x < 0 || y < 0 || x >= b->width || y >= b->height) return 0;
    return b->pixels[static_cast<std::size_t>(y) * b->width + x];
}

const FakeGdi::Bitmap* FakeGdi::bitmap(HBITMAP handle) const {
    auto it = m_bitmaps.find(handle);
    return it == m_bitmaps.end() ? nullptr : &it->second;
}

FakeGdi::Bitmap* FakeGdi::find(HBITMAP handle) {
    auto it = m_bitmaps.find(handle);
    return it == m_bitmaps.end() ? nullptr : &it->second;
}

HBITMAP FakeGdi::selectedBitmap(HDC dc) const {
    auto it = m_dcs.find(dc);
    return it == m_dcs.end() ? 0 : it->second;
}

HDC FakeGdi::CreateCompatibleDC(HDC dc) {
    hit("CreateCompatibleDC");
    // 0 is accepted without a lookup and stands for the screen; other values must be a living
    // context.
    if (dc != 0 && !m_dcs.count(dc)) return 0;
    const HDC h = m_next++;
    m_dcs[h] = kStockBitmap;
    return h;
}

bool FakeGdi::DeleteDC(HDC dc) {
    hit("DeleteDC");
    auto it = m_dcs.find(dc);
    // A second delete of the same context ends here with false. For a living one, selectedInto is
    // cleared before the entry goes, otherwise DeleteObject would refuse the bitmap for good.
    if (it == m_dcs.end()) return false;
    // The selected bitmap outlives the context (deleting it is the caller's business).
    if (it->second != kStockBitmap) m_bitmaps[it->second].selectedInto = 0;
    m_dcs.erase(it);
    return true;
}

HGDIOBJ FakeGdi::SelectObject(HDC dc, HGDIOBJ object) {
    hit("SelectObject");
    auto dcIt = m_dcs.find(dc);
    Bitmap* b = find(object);
    if (dcIt == m_dcs.end() || !b) return 0;
    // A bitmap may be selected again into the context that already holds it. The stock bitmap is
    // exempt, since it sits in many contexts at once and its selectedInto stays 0.
    if (object != kStockBitmap && b->selectedInto != 0 && b->selectedInto != dc) return 0;
    const HBITMAP previous = dcIt->second;
    // Release first, mark second: when object is already the selected bitmap, the reverse order
    // would leave it marked as free while the context still uses it.
    if (previous != kStockBitmap) m_bitmaps[previous].selectedInto = 0;
    if (object != kStockBitmap) b->selectedInto = dc;
    dcIt->second = object;
    return previous;
}

HBITMAP FakeGdi::CreateCompatibleBitmap(HDC dc, int32_t width, int32_t height) {
    hit("CreateCompatibleBitmap");
    if (width <= 0 || height <= 0) return 0;
    int bits = kScreenBits;
    if (dc != 0) {
        auto it = m_dcs.find(dc);
        if (it == m_dcs.end()) return 0;
        // The depth comes from the bitmap selected at this moment: 1 for a fresh context, 32 once
        // a bitmap of the screen's format has been selected into it.
        bits = m_bitmaps[it->second].bitsPerPixel;
    }
    return createBitmap(width, height, {}, bits);
}

bool FakeGdi::BitBlt(HDC target, int32_t x, int32_t y, int32_t width, int32_t height, HDC source, int32_t sourceX,
                     int32_t sourceY, int32_t rop) {
    hit("BitBlt");
    // Both contexts are known to exist after this check, so the operator[] lookups below find
    // entries and add none.
    if (rop != SRCCOPY || !m_dcs.count(target) || !m_dcs.count(source)) return false;
    Bitmap& to = m_bitmaps[m_dcs[target]];
    const Bitmap& from = m_bitmaps[m_dcs[source]];
    for (int32_t row = 0; row < height; ++row) {
        for (int32_t col = 0; col < width; ++col) {
            const int32_t sx = sourceX + col, sy = sourceY + row, tx = x + col, ty = y + row;
            // Clipping is done pixel by pixel and leaves the target as it was. With sourceX = -1
            // and x = 0, column 0 is skipped and column 1 copies source column 0 to target column
            // 1. A fully clipped transfer still returns true.
            if (sx < 0 || sy < 0 || sx >= from.width || sy >= from.height) continue;
            if (tx < 0 || ty < 0 || tx >= to.width || ty >= to.height) continue;
            to.pixels[static_cast<std::size_t>(ty) * to.width + tx] =
                convert(from.pixels[static_cast<std::size_t>(sy) * from.width + sx], to.bitsPerPixel);
        }
    }
    return true;
}

bool FakeGdi::DeleteObject(HGDIOBJ object) {
    hit("DeleteObject");
    // Reports success but keeps the bitmap, which later contexts need.
    if (object == kStockBitmap) return true;
    auto it = m_bitmaps.find(object);
    if (it == m_bitmaps.end() || it->second.selectedInto != 0) return false;
    m_bitmaps.erase(it);
    return true;
}

int32_t FakeGdi::OleCreatePictureIndirect(const PICTDESC& desc, bool own, Picture* result) {
    hit("OleCreatePictureIndirect");
    if (!result) return E_POINTER;
    *result = nullptr;
    const Bitmap* b = bitmap(desc.hbitmap);
    // The picture refers to the caller's bitmap by handle, without copying pixels. With own set,
    // its destructor calls DeleteObject, which only works if the bitmap is no longer selected into
    // a context by then.
    if (desc.picType != 1 || !b || desc.hbitmap == kStockBitmap) return E_INVALIDARG;
    *result = std::make_shared<FakePicture>(b->width, b->height, desc.hbitmap, 1, this, own);
    return S_OK;
}

}  // namespace termix::fakes
