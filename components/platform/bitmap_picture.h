// The picture object over a bitmap handle; with ownership it deletes the bitmap when released.
#pragma once

#include "platform/picture.h"

namespace termix::qt {

class BitmapPicture final : public IPicture {
public:
    BitmapPicture(HBITMAP bitmap, int16_t type, bool owns);
    ~BitmapPicture() override;

    HBITMAP Handle() const override { return m_bitmap; }
    int16_t Type() const override { return m_type; }
    int32_t Width() const override;
    int32_t Height() const override;

private:
    HBITMAP m_bitmap;
    int16_t m_type;
    bool m_owns;
};

}  // namespace termix::qt
