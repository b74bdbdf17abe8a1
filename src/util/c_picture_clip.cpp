// CPictureClip: two memory contexts, a compatible bitmap and one block transfer.
#include "util/c_picture_clip.h"

#include "base/required.h"
#include "controls/services.h"
#include "host/status_edge.h"

namespace termix {

HRESULT CPictureClip::CreatePictureClip(HBITMAP& hBmp, int16_t& x, int16_t& y, int16_t& cx, int16_t& cy,
                                        Picture* result) {
    if (!result) return E_POINTER;
    return atEdge([&] {
        IGdi& gdi = required(services().gdi);
        const HDC source = gdi.CreateCompatibleDC(0);
        const HDC target = gdi.CreateCompatibleDC(0);
        const HGDIOBJ sourceBefore = gdi.SelectObject(source, hBmp);
        // Made after hBmp is selected, so that it takes hBmp's colour format, not monochrome.
        const HBITMAP piece = gdi.CreateCompatibleBitmap(source, cx, cy);
        const HGDIOBJ targetBefore = gdi.SelectObject(target, piece);
        gdi.BitBlt(target, 0, 0, cx, cy, source, x, y, SRCCOPY);
        gdi.SelectObject(source, sourceBefore);
        gdi.DeleteDC(source);
        const HBITMAP made = gdi.SelectObject(target, targetBefore);
        gdi.DeleteDC(target);
        *result = CreateBitmapPicture(made, 0);
    });
}

Picture CPictureClip::CreateBitmapPicture(HBITMAP bitmap, int32_t palette) {
    IGdi& gdi = required(services().gdi);
    PICTDESC desc;
    desc.cbSizeofstruct = 20;
    desc.picType = 1;
    desc.hbitmap = bitmap;
    desc.hpal = palette;
    Picture picture;
    try {
        gdi.OleCreatePictureIndirect(desc, true, &picture);
    } catch (...) {
        picture.reset();  // a failed picture call yields nothing
    }
    // Nobody would own the bitmap otherwise.
    if (!picture && bitmap != 0) gdi.DeleteObject(bitmap);
    return picture;
}

}  // namespace termix
