// Restoring the window after a handler failed halfway.
#include "window/busy_guard.h"

#include "window/frm_termix.h"
#include "window/ui.h"

namespace termix {

namespace {
// Best effort: the original failure is the one that matters and must pass on.
void restoreAfterFailure(frmTermix& window) noexcept {
    try {
        window.form().setEnabled(true);
    } catch (...) {
    }
    try {
        ui::SetCursor(window.NormalCursor);
    } catch (...) {
    }
}
}  // namespace

void whileBusy(frmTermix& window, const std::function<void()>& body) {
    try {
        body();
    } catch (...) {
        restoreAfterFailure(window);
        throw;
    }
}

}  // namespace termix
