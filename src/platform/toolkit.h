// The window toolkit's standard facilities.
#pragma once

#include <string>

#include "platform/font.h"
#include "platform/picture.h"

namespace termix {

class IToolkit {
public:
    virtual ~IToolkit() = default;
    // Twips per pixel of the screen (1440 / logical DPI; 15 at 96 DPI).
    virtual float TwipsPerPixelX() const = 0;
    virtual float TwipsPerPixelY() const = 0;
    // Lets pending window messages (input, paint, queued control events) run, then returns.
    virtual void DoEvents() = 0;
    // A message box with an OK button; an empty title means the application's default title.
    virtual void MsgBox(const std::u16string& text, const std::u16string& title) = 0;
    // True when a file of that path exists.
    virtual bool FileExists(const std::u16string& path) = 0;
    // Deletes a file; throws Failure(53) when it does not exist, Failure(75) when it cannot be deleted.
    virtual void Kill(const std::u16string& path) = 0;
    // Loads a picture file (BMP, PNG, JPEG; .cur as a cursor picture); throws Failure on failure.
    virtual Picture LoadPicture(const std::u16string& path) = 0;
    // A new font object with the toolkit's defaults.
    virtual Font createFont() = 0;
    // The application-wide mouse pointer: vbDefault, or vbCustom drawn with icon.
    virtual void setScreenMousePointer(int16_t pointer, Picture icon) = 0;
};

class ICursors {
public:
    virtual ~ICursors() = default;
    // A system cursor by ID (IDC_ARROW, IDC_WAIT); instance must be 0.
    virtual HCURSOR LoadCursorA(int32_t instance, int32_t id) = 0;
    // A cursor from a .cur file; 0 on failure.
    virtual HCURSOR LoadCursorFromFileA(const std::u16string& path) = 0;
    // The cursor shown now (0 when none was set).
    virtual HCURSOR GetCursor() = 0;
    // Shows the cursor; returns the previous one.
    virtual HCURSOR SetCursor(HCURSOR cursor) = 0;
};

}  // namespace termix
