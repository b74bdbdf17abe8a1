// Recording decorator of the cursor calls (recorded under the window that makes them).
#pragma once

#include "platform/toolkit.h"
#include "recording/decorator.h"

namespace termix::recording {

class RecordingCursors final : public Decorator<ICursors> {
public:
    using Decorator::Decorator;

    HCURSOR LoadCursorA(int32_t instance, int32_t id) override;
    HCURSOR LoadCursorFromFileA(const std::u16string& path) override;
    HCURSOR GetCursor() override;
    HCURSOR SetCursor(HCURSOR cursor) override;
};

}  // namespace termix::recording
