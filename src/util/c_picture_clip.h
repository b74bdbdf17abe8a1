// CPictureClip: cuts a rectangle out of a bitmap into a new picture object.
#pragma once

#include <cstdint>

#include "host/unknown.h"
#include "platform/gdi.h"
#include "platform/picture.h"

namespace termix {

// The default interface of CPictureClip.
class _CPictureClip : public IUnknown {
public:
    static constexpr GUID IID = {0x9c4d7e10, 0x5a2b, 0x4c3d, {0x8e, 0x1f, 0x20, 0x61, 0x7a, 0x3b, 0x10, 0x02}};

    // A picture of the cx x cy rectangle at (x, y) of hBmp, owning a new bitmap of hBmp's colour
    // format; the caller keeps hBmp. A null picture when the picture object cannot be made.
    virtual HRESULT CreatePictureClip(HBITMAP& hBmp, int16_t& x, int16_t& y, int16_t& cx, int16_t& cy,
                                      Picture* result) = 0;
};

class CPictureClip final : public RefCounted<_CPictureClip> {
public:
    static ComPtr<CPictureClip> create() { return ComPtr<CPictureClip>(new CPictureClip); }

    HRESULT CreatePictureClip(HBITMAP& hBmp, int16_t& x, int16_t& y, int16_t& cx, int16_t& cy,
                              Picture* result) override;

private:
    CPictureClip() = default;
    ~CPictureClip() override = default;
    // Wraps a bitmap into a picture object that owns it; null (and the bitmap deleted) on failure.
    static Picture CreateBitmapPicture(HBITMAP bitmap, int32_t palette);
};

}  // namespace termix
