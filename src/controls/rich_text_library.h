// The rich-text library: turns an item's example sentences into the sentence pane's rich text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/handles.h"

namespace termix {

struct ExampleEntry {
    std::u16string Caption;             // never set by the system
    std::vector<std::u16string> Lines;  // index 0: the example sentence
};

// The sentence pane's formatting as the library receives it: text fields as 8-bit (UTF-8) strings.
struct SentenceFormat8 {
    std::string Reserved;
    int32_t Reserved2 = 0;
    std::string FontName;
    int16_t FontSize = 0;
    std::string SeparatorFont;
    int16_t SeparatorFontSize = 0;
    std::string SeparatorChar;
};

class IRichTextLibrary {
public:
    virtual ~IRichTextLibrary() = default;
    // Rich text of the examples, 7-bit RTF, or empty for no examples; rightMargin and leftMargin
    // in twips. The fonts are taken from format when firstCall is True (which it sets to False)
    // and kept for later calls; the library keeps nothing of examples or window.
    virtual std::string CreateRTFText(HWND window, int16_t rightMargin, int16_t leftMargin,
                                      std::vector<ExampleEntry>& examples, SentenceFormat8& format,
                                      bool& firstCall) = 0;
};

class IPrintLibrary {
public:
    virtual ~IPrintLibrary() = default;
    // Prints the text (UTF-8) before returning; throws Failure when printing fails. A learner who
    // cancels the print dialog is not a failure.
    virtual void PrintDocString(HWND window, const std::string& text) = 0;
};

}  // namespace termix
