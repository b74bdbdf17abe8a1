// Memory device contexts, bitmaps and block transfer, and wrapping a bitmap into a picture object.
#pragma once

#include <cstdint>

#include "platform/handles.h"
#include "platform/picture.h"

namespace termix {

struct PICTDESC {
    uint32_t cbSizeofstruct = 20;
    uint32_t picType = 1;  // 1 bitmap
    HBITMAP hbitmap = 0;
    int32_t hpal = 0;
};

class IGdi {
public:
    virtual ~IGdi() = default;
    // A memory context compatible with dc (0: the screen); 0 on failure.
    virtual HDC CreateCompatibleDC(HDC dc) = 0;
    // False for a context that is not a live memory context.
    virtual bool DeleteDC(HDC dc) = 0;
    // Selects a bitmap into a context; returns the one it replaces (a memory DC starts with a 1x1 stock bitmap).
    virtual HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) = 0;
    // A bitmap of the colour format of the bitmap selected into dc; 0 on failure.
    virtual HBITMAP CreateCompatibleBitmap(HDC dc, int32_t width, int32_t height) = 0;
    // Copies the block (SRCCOPY only); False for a context without a bitmap, another operation or
    // a negative size.
    virtual bool BitBlt(HDC target, int32_t x, int32_t y, int32_t width, int32_t height, HDC source,
                        int32_t sourceX, int32_t sourceY, int32_t rop) = 0;
    // False for an object that is not a live bitmap.
    virtual bool DeleteObject(HGDIOBJ object) = 0;
    // A picture object over the description; with own the picture deletes the bitmap when released.
    // Returns a failing status and a null picture on failure.
    virtual int32_t OleCreatePictureIndirect(const PICTDESC& desc, bool own, Picture* result) = 0;
};

}  // namespace termix
