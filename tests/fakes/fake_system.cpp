// Test double of the OS services.
#include "fakes/fake_system.h"

namespace termix::fakes {

HRESULT FakeSystem::CoCreateGuid(GUID* result) {
    hit("CoCreateGuid");
    if (!result) return E_POINTER;
    // Checked before counting and before the queue, so a failing call uses up no scripted GUID.
    if (failed(guidStatus)) return guidStatus;
    ++guidCount;
    if (!guids.empty()) {
        *result = guids.front();
        guids.pop_front();
        return S_OK;
    }
    const uint64_t a = m_random(), b = m_random();
    GUID g;
    g.Data1 = static_cast<uint32_t>(a >> 32);
    g.Data2 = static_cast<uint16_t>(a >> 16);
    // Keeps the low 12 bits and puts version 4 on top: 0xABCD becomes 0x4BCD.
    g.Data3 = static_cast<uint16_t>((a & 0x0FFF) | 0x4000);
    for (int i = 0; i < 8; ++i) g.Data4[i] = static_cast<uint8_t>(b >> (8 * i));
    // Forces the top bits to binary 10, the RFC variant: 0xFF becomes 0xBF.
    g.Data4[0] = static_cast<uint8_t>((g.Data4[0] & 0x3F) | 0x80);
    *result = g;
    return S_OK;
}

int32_t FakeSystem::LastDllError() {
    hit("LastDllError");
    return lastDllError;
}

}  // namespace termix::fakes
