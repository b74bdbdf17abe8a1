// OS window calls: finding a child by class and title, re-parenting, style words; GUIDs; last error.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/guid.h"
#include "host/status.h"
#include "platform/handles.h"

namespace termix {

class IWindowSystem {
public:
    virtual ~IWindowSystem() = default;
    // The first child of parent after childAfter (0: from the first) whose class is className and,
    // when title is given, whose title equals it exactly (an empty title matches only untitled windows).
    virtual HWND FindWindowEx(HWND parent, HWND childAfter, const std::u16string& className,
                              const std::optional<std::u16string>& title) = 0;
    // Makes newParent the parent of child; returns the previous parent (0 on failure).
    virtual HWND SetParent(HWND child, HWND newParent) = 0;
    // The style (GWL_STYLE) or extended style (GWL_EXSTYLE) word; 0 for an unknown window.
    virtual int32_t GetWindowLong(HWND window, int32_t index) = 0;
    // Returns the previous value.
    virtual int32_t SetWindowLong(HWND window, int32_t index, int32_t value) = 0;
};

class ISystem {
public:
    virtual ~ISystem() = default;
    // A new random GUID; S_OK on success.
    virtual HRESULT CoCreateGuid(GUID* result) = 0;
    // The error code of the last failed system call.
    virtual int32_t LastDllError() = 0;
};

}  // namespace termix
