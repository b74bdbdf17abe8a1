// The sentence pane's format at the rich-text library's edge: text fields as UTF-8 and back.
#pragma once

#include "controls/rich_text_library.h"
#include "tool/c_termix.h"

namespace termix {

SentenceFormat8 toSentenceFormat8(const SentenceFormatRecord& format);
// Takes back whatever the library left in the 8-bit record.
void fromSentenceFormat8(const SentenceFormat8& format8, SentenceFormatRecord& format);

}  // namespace termix
