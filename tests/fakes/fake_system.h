// Test double of the OS services: GUIDs from a scripted queue (or pseudo-random), the last error.
#pragma once

#include <deque>
#include <random>

#include "fakes/fake_base.h"
#include "platform/window_system.h"

namespace termix::fakes {

class FakeSystem final : public ISystem, public FakeBase {
public:
    HRESULT CoCreateGuid(GUID* result) override;
    int32_t LastDllError() override;

    std::deque<GUID> guids;       // handed out first, in order; then pseudo-random version-4 GUIDs
    HRESULT guidStatus = S_OK;    // a failing status makes CoCreateGuid fail (result untouched)
    int32_t lastDllError = 0;
    int guidCount = 0;            // CoCreateGuid calls that succeeded

private:
    std::mt19937_64 m_random{20240611};
};

}  // namespace termix::fakes
