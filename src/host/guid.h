// 128-bit class and interface identifiers.
#pragma once

#include <cstdint>

namespace termix {

struct GUID {
    uint32_t Data1 = 0;
    uint16_t Data2 = 0;
    uint16_t Data3 = 0;
    uint8_t Data4[8] = {};
    friend bool operator==(const GUID&, const GUID&) = default;
};

}  // namespace termix
