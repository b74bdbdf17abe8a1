// A picture object: owns its bitmap (or cursor image); shared by reference between holders.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/handles.h"

namespace termix {

class IPicture {
public:
    virtual ~IPicture() = default;
    // The bitmap handle the picture owns; valid while the picture lives.
    virtual HBITMAP Handle() const = 0;
    // 1 bitmap, 3 icon or cursor.
    virtual int16_t Type() const = 0;
    // Size in pixels.
    virtual int32_t Width() const = 0;
    virtual int32_t Height() const = 0;
};

using Picture = std::shared_ptr<IPicture>;

}  // namespace termix
