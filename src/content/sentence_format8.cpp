// The sentence pane's format at the rich-text library's edge: text fields as UTF-8 and back.
#include "content/sentence_format8.h"

#include "base/text.h"

namespace termix {

// Copies the sentence format field by field between the UTF-16 record and the library's 8-bit one,
// converting text and passing numbers unchanged.
SentenceFormat8 toSentenceFormat8(const SentenceFormatRecord& format) {
    SentenceFormat8 f;
    f.Reserved = toUtf8(format.Reserved);
    f.Reserved2 = format.Reserved2;
    f.FontName = toUtf8(format.FontName);
    f.FontSize = format.FontSize;
    f.SeparatorFont = toUtf8(format.SeparatorFont);
    f.SeparatorFontSize = format.SeparatorFontSize;
    f.SeparatorChar = toUtf8(format.SeparatorChar);
    return f;
}

// Overwrites every field, even one the library left alone, so an unpaired surrogate that went out
// as U+FFFD stays U+FFFD in the tool's record.
void fromSentenceFormat8(const SentenceFormat8& f, SentenceFormatRecord& format) {
    format.Reserved = fromUtf8(f.Reserved);
    format.Reserved2 = f.Reserved2;
    format.FontName = fromUtf8(f.FontName);
    format.FontSize = f.FontSize;
    format.SeparatorFont = fromUtf8(f.SeparatorFont);
    format.SeparatorFontSize = f.SeparatorFontSize;
    format.SeparatorChar = fromUtf8(f.SeparatorChar);
}

}  // namespace termix
