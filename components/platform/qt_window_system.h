// IWindowSystem over the handle registry: child lookup, re-parenting (MDI embedding), style words.
#pragma once

#include "platform/window_system.h"

namespace termix::qt {

class QtWindowSystem final : public IWindowSystem {
public:
    HWND FindWindowEx(HWND parent, HWND childAfter, const std::u16string& className,
                      const std::optional<std::u16string>& title) override;
    HWND SetParent(HWND child, HWND newParent) override;
    int32_t GetWindowLong(HWND window, int32_t index) override;
    int32_t SetWindowLong(HWND window, int32_t index, int32_t value) override;
};

class PosixSystem final : public ISystem {
public:
    HRESULT CoCreateGuid(GUID* result) override;
    int32_t LastDllError() override;
};

}  // namespace termix::qt
