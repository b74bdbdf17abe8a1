// Writing the sentence pane's rich text: RTF 1.x in 7-bit ASCII, everything else as \uN? escapes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "controls/rich_text_library.h"

namespace termix::rtf {

// Face used when a format names none.
inline constexpr std::u16string_view kDefaultFace = u"Times New Roman";
// Size in points used when a format gives none (0 or less).
inline constexpr int16_t kDefaultPoints = 11;

// The fonts of one document: font 0 for the examples, font 1 for the separator.
struct FontSetup {
    std::string fontTable;        // the complete {\fonttbl ...} group
    int32_t bodyHalfPoints = 22;
    int32_t separatorHalfPoints = 22;
};

// The font table and the sizes (in half-points) from a format's faces and sizes.
FontSetup makeFontSetup(const SentenceFormat8& format);

// Appends text as RTF: \ { } escaped, tab as \tab, a line feed as \line, other control
// characters dropped, everything outside 7-bit ASCII as \uN? (signed 16-bit N, one per UTF-16
// unit, so a surrogate pair gives two). A lone surrogate becomes U+FFFD.
void appendEscaped(std::string& out, std::u16string_view text);

// The whole document: one paragraph per example (its caption in bold on a line of its own, when it has one, its
// lines joined by line breaks), indented by the margins in twips; between two examples a paragraph
// with the separator in its own font, unless the separator is empty. "" for no examples.
std::string writeExamples(const FontSetup& fonts, const std::vector<ExampleEntry>& examples,
                          std::u16string_view separator, int32_t leftIndent, int32_t rightIndent);

}  // namespace termix::rtf
