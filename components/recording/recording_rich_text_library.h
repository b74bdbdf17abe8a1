// Recording decorator of the rich-text library (one function, recorded as a library call).
#pragma once

#include "controls/rich_text_library.h"
#include "recording/decorator.h"

namespace termix::recording {

// Records CreateRTFText(window, rightMargin, leftMargin, number of examples, firstCall)->result.
class RecordingRichTextLibrary final : public Decorator<IRichTextLibrary> {
public:
    using Decorator::Decorator;

    std::string CreateRTFText(HWND window, int16_t rightMargin, int16_t leftMargin,
                              std::vector<ExampleEntry>& examples, SentenceFormat8& format,
                              bool& firstCall) override;
};

}  // namespace termix::recording
