// The window's text controls as the lesson content reaches them: the window loads on first use.
#include "window/lesson_controls.h"

#include "base/failure.h"

namespace termix {

IRivetText& loadedControl(frmTermix& form, std::unique_ptr<IRivetText> frmTermix::*control) {
    form.Load();
    IRivetText* c = (form.*control).get();
    if (!c) throw Failure(err::kObjectNotSet);
    return *c;
}

}  // namespace termix
