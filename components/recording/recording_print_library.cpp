// Recording decorator of the print library.
#include "recording/recording_print_library.h"

namespace termix::recording {

void RecordingPrintLibrary::PrintDocString(HWND window, const std::string& text) {
    m_rec.lib("PrintDocString", [&] { m_inner.PrintDocString(window, text); }, window, text);
}

}  // namespace termix::recording
