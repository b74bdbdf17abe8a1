// The toolkit and cursor calls the window's handlers make, under the names they are known by.
#pragma once

#include "controls/services.h"

namespace termix::ui {

// Lets pending window messages (and queued control events) run.
inline void DoEvents() { services().toolkit->DoEvents(); }
inline HCURSOR LoadCursorA(int32_t instance, int32_t id) { return services().cursors->LoadCursorA(instance, id); }
inline HCURSOR GetCursor() { return services().cursors->GetCursor(); }
inline HCURSOR SetCursor(HCURSOR cursor) { return services().cursors->SetCursor(cursor); }

}  // namespace termix::ui
