// The sentence pane's format at the rich-text library's edge: text fields as UTF-8 and back.
#pragma once

#include <cstdint>
#include <string>

#include "controls/rich_text_library.h"

namespace termix {

// The sentence pane's formatting, held as the system's strings.
struct SentenceFormatRecord {
    std::u16string Reserved;
    int32_t Reserved2 = 0;
    std::u16string FontName;
    int16_t FontSize = 0;
    std::u16string SeparatorFont;
    int16_t SeparatorFontSize = 0;
    std::u16string SeparatorChar;
};

SentenceFormat8 toSentenceFormat8(const SentenceFormatRecord& format);
// Takes back whatever the library left in the 8-bit record.
void fromSentenceFormat8(const SentenceFormat8& format8, SentenceFormatRecord& format);

}  // namespace termix
