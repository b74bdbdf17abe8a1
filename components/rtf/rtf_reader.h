// Reading rich text back: paragraphs of runs with face, size, bold and italic, and the indents.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace termix::rtf {

struct Run {
    std::u16string text;
    std::u16string font;      // face from the font table; "" when the font is not in it
    int32_t halfPoints = 24;  // RTF's default of 12 points
    bool bold = false;
    bool italic = false;
};

struct Paragraph {
    int32_t leftIndent = 0;   // twips
    int32_t rightIndent = 0;  // twips
    std::vector<Run> runs;    // neighbouring runs always differ in their look
    std::u16string text() const;
};

struct Document {
    std::vector<Paragraph> paragraphs;
    // The paragraphs' text joined by line feeds.
    std::u16string text() const;
};

// Groups nested deeper than this are read over and their content dropped.
inline constexpr int kMaxGroupDepth = 64;

// Reads the subset the writer produces, and any other input without failing: unknown control
// words and destinations are skipped, \'hh is read as Windows-1252, \uN as one UTF-16 unit
// (negative N counted from 65536) followed by \ucN fallback characters. Time is linear in the input.
Document readRtf(std::string_view rtf);

}  // namespace termix::rtf
