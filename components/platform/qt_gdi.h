// IGdi over the bitmap registry: memory contexts, compatible bitmaps, block copies, picture objects.
#pragma once

#include "platform/gdi.h"

namespace termix::qt {

class QtGdi final : public IGdi {
public:
    HDC CreateCompatibleDC(HDC dc) override;
    bool DeleteDC(HDC dc) override;
    HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) override;
    HBITMAP CreateCompatibleBitmap(HDC dc, int32_t width, int32_t height) override;
    bool BitBlt(HDC target, int32_t x, int32_t y, int32_t width, int32_t height, HDC source, int32_t sourceX,
                int32_t sourceY, int32_t rop) override;
    bool DeleteObject(HGDIOBJ object) override;
    int32_t OleCreatePictureIndirect(const PICTDESC& desc, bool own, Picture* result) override;
};

}  // namespace termix::qt
