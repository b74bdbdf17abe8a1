// A real tiny bitmap model: bitmaps are pixel arrays with a colour format, memory contexts hold
// one selected bitmap (a 1x1 monochrome stock bitmap at first), block transfer copies pixels.
// It behaves as the OS does where callers go wrong: a bitmap compatible with a fresh memory
// context is monochrome, a bitmap selected into a context cannot be deleted or selected elsewhere.
#pragma once

#include <functional>
#include <map>

#include "fakes/fake_base.h"
#include "platform/gdi.h"

namespace termix::fakes {

class FakeGdi final : public IGdi, public FakeBase {
public:
    static constexpr int kScreenBits = 32;
    static constexpr HBITMAP kStockBitmap = 0x0F00;

    struct Bitmap {
        int32_t width = 0, height = 0;
        int bitsPerPixel = kScreenBits;  // 1 (monochrome) or 32
        std::vector<uint32_t> pixels;    // 0x00BBGGRR, row by row
        HDC selectedInto = 0;
    };

    FakeGdi();

    // ---- Test helpers ----
    // A bitmap of the screen's format (or bitsPerPixel), pixel (x, y) = fill(x, y) (0 when no fill).
    HBITMAP createBitmap(int32_t width, int32_t height, std::function<uint32_t(int32_t, int32_t)> fill = {},
                         int bitsPerPixel = kScreenBits);
    uint32_t pixel(HBITMAP bitmap, int32_t x, int32_t y) const;
    // The bitmap, or null for an unknown or deleted handle.
    const Bitmap* bitmap(HBITMAP handle) const;
    HBITMAP selectedBitmap(HDC dc) const;
    // Bitmaps (not the stock one) and memory contexts alive.
    int liveBitmaps() const { return static_cast<int>(m_bitmaps.size()) - 1; }
    int liveDCs() const { return static_cast<int>(m_dcs.size()); }

    // ---- IGdi ----
    HDC CreateCompatibleDC(HDC dc) override;
    bool DeleteDC(HDC dc) override;
    HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) override;
    HBITMAP CreateCompatibleBitmap(HDC dc, int32_t width, int32_t height) override;
    bool BitBlt(HDC target, int32_t x, int32_t y, int32_t width, int32_t height, HDC source, int32_t sourceX,
                int32_t sourceY, int32_t rop) override;
    bool DeleteObject(HGDIOBJ object) override;
    int32_t OleCreatePictureIndirect(const PICTDESC& desc, bool own, Picture* result) override;

private:
    Bitmap* find(HBITMAP handle);
    int32_t m_next = 0x1000;
    std::map<HBITMAP, Bitmap> m_bitmaps;
    std::map<HDC, HBITMAP> m_dcs;  // memory context -> selected bitmap
};

}  // namespace termix::fakes
