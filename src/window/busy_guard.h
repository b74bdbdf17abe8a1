// Keeps a failing handler from leaving the window disabled under the busy cursor for good.
#pragma once

#include <functional>

namespace termix {

class frmTermix;

// Runs a handler's body. When the body fails, the window is enabled and the normal cursor shown
// again, then the failure passes on unchanged. A body that ends normally is left to restore
// (or keep) the window's state itself.
void whileBusy(frmTermix& window, const std::function<void()>& body);

}  // namespace termix
