// Test double of the OS window calls: a tree of windows with class names, titles and style words.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fakes/fake_base.h"
#include "platform/window_system.h"

namespace termix::fakes {

class FakeWindowSystem final : public IWindowSystem, public FakeBase {
public:
    // What SetParent returns as the previous parent of a top-level window.
    static constexpr HWND kDesktop = 0x10;

    struct Window {
        HWND parent = 0;  // 0: top level
        std::u16string className;
        std::u16string title;  // empty: untitled
        int32_t style = 0;
        int32_t exStyle = 0;
    };

    // ---- Test set-up ----
    HWND addWindow(HWND parent, const std::u16string& className, const std::u16string& title = u"",
                   int32_t style = 0, int32_t exStyle = 0);
    // Removes the window and everything inside it.
    void removeWindow(HWND window);
    // The window, or null when there is none of that handle.
    const Window* window(HWND handle) const;
    std::vector<HWND> children(HWND parent) const;

    // ---- IWindowSystem ----
    HWND FindWindowEx(HWND parent, HWND childAfter, const std::u16string& className,
                      const std::optional<std::u16string>& title) override;
    HWND SetParent(HWND child, HWND newParent) override;
    int32_t GetWindowLong(HWND window, int32_t index) override;
    int32_t SetWindowLong(HWND window, int32_t index, int32_t value) override;

private:
    HWND m_next = 0x100;
    std::map<HWND, Window> m_windows;  // handles rise with creation: map order is creation order
};

}  // namespace termix::fakes
