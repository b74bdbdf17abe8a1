// The print library: PrintDocString prints the text, through the print dialog or to a PDF file.
#pragma once

#include "controls/rich_text_library.h"

namespace termix::qt {

class PrintLibrary final : public IPrintLibrary {
public:
    // With TERMIX_PRINT_TO naming a file the text goes into that PDF file without a dialog.
    // Otherwise the print dialog asks (only where there is a display); a cancelled dialog prints
    // nothing and is no failure.
    void PrintDocString(HWND window, const std::string& text) override;
};

}  // namespace termix::qt
