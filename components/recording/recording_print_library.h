// Recording decorator of the print library (one function, recorded as a library call).
#pragma once

#include "controls/rich_text_library.h"
#include "recording/decorator.h"

namespace termix::recording {

class RecordingPrintLibrary final : public Decorator<IPrintLibrary> {
public:
    using Decorator::Decorator;

    void PrintDocString(HWND window, const std::string& text) override;
};

}  // namespace termix::recording
