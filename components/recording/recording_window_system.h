// Recording decorator of the OS window calls.
#pragma once

#include "platform/window_system.h"
#include "recording/decorator.h"

namespace termix::recording {

// Stands in for any IWindowSystem and passes window lookups, re-parenting and style words to the
// wrapped one; all four calls return a result, which Recorder logs only after the inner object
// answers.
class RecordingWindowSystem final : public Decorator<IWindowSystem> {
public:
    using Decorator::Decorator;

    // An empty optional title becomes null in toValue, while an empty string stays a text, so the
    // two remain distinct as recorded values.
    HWND FindWindowEx(HWND parent, HWND childAfter, const std::u16string& className,
                      const std::optional<std::u16string>& title) override;
    HWND SetParent(HWND child, HWND newParent) override;
    int32_t GetWindowLong(HWND window, int32_t index) override;
    int32_t SetWindowLong(HWND window, int32_t index, int32_t value) override;
};

}  // namespace termix::recording
