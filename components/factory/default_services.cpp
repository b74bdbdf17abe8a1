// The component library's real services: the Qt platform, the control factory and both libraries.
#include "controls/services.h"
#include "factory/qt_control_factory.h"
#include "platform/qt_cursors.h"
#include "platform/qt_gdi.h"
#include "platform/qt_toolkit.h"
#include "platform/qt_window_system.h"
#include "print/print_library.h"
#include "rtf/rtf_library.h"
#include "speechrec/recognition_module.h"

namespace termix {

void installDefaultServices() {
    // Process-wide, like the services they stand for; never destroyed, so late callers stay safe.
    static auto* toolkit = new qt::QtToolkit;
    static auto* cursors = new qt::QtCursors;
    static auto* gdi = new qt::QtGdi;
    static auto* windows = new qt::QtWindowSystem;
    static auto* system = new qt::PosixSystem;
    static auto* controls = new qt::QtControlFactory;
    static auto* richText = new rtf::RtfLibrary;
    static auto* print = new qt::PrintLibrary;
    Services s;
    s.toolkit = toolkit;
    s.cursors = cursors;
    s.gdi = gdi;
    s.windows = windows;
    s.system = system;
    s.controls = controls;
    s.richText = richText;
    s.print = print;
    installServices(s);
    // The speech model takes longer to load than everything else before the first item is shown;
    // start it now, beside the host's own start-up, so that connecting the recogniser finds it ready.
    speechrec::preloadSpeech(speechrec::kDefaultLanguage);
}

}  // namespace termix
