// The outside world of the system: toolkit, OS, control factory and the two libraries.
// The component library installs the real ones; tests install fakes.
#pragma once

#include "controls/control_factory.h"
#include "controls/rich_text_library.h"
#include "platform/gdi.h"
#include "platform/toolkit.h"
#include "platform/window_system.h"

namespace termix {

struct Services {
    IToolkit* toolkit = nullptr;
    ICursors* cursors = nullptr;
    IGdi* gdi = nullptr;
    IWindowSystem* windows = nullptr;
    ISystem* system = nullptr;
    IControlFactory* controls = nullptr;
    IRichTextLibrary* richText = nullptr;
    IPrintLibrary* print = nullptr;
};

// The installed services; every member must be set before a tool object is created.
const Services& services();
void installServices(const Services& s);

// Installs the component library's real services (defined by the components; a no-op when none).
void installDefaultServices();

}  // namespace termix
