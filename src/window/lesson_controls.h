// The window's text controls as the lesson content reaches them: the window loads on first use.
#pragma once

#include <memory>

#include "window/frm_termix.h"

namespace termix {

// The control held in the given member of the window, loading the window first;
// throws Failure(object not set) when the window has no such control.
IRivetText& loadedControl(frmTermix& form, std::unique_ptr<IRivetText> frmTermix::*control);

}  // namespace termix
