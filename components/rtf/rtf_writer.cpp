// Writing the sentence pane's rich text: RTF 1.x in 7-bit ASCII, everything else as \uN? escapes.
#include "rtf/rtf_writer.h"

#include "base/text.h"

namespace termix::rtf {

namespace {

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

void appendUnicode(std::string& out, char16_t unit) {
    out += "\\u";
    out += std::to_string(static_cast<int16_t>(unit));
    out += '?';
}

// A face as a font table entry: ';' would end the entry early, control characters mean nothing.
std::u16string cleanFace(std::string_view utf8) {
    std::u16string face;
    for (char16_t c : fromUtf8(utf8))
        if (c != u';' && c >= 0x20) face += c;
    // Trimmed before the test for empty, so a face of nothing but spaces also gives the default.
    face = trimSpaces(face);
    return face.empty() ? std::u16string(kDefaultFace) : face;
}

// Doubled in 32 bits, so even 32767 points fit; 0 or a negative size gives 22.
int32_t halfPoints(int16_t points) { return 2 * static_cast<int32_t>(points > 0 ? points : kDefaultPoints); }

void appendFontEntry(std::string& out, int index, std::string_view faceUtf8) {
    out += "{\\f";
    out += std::to_string(index);
    // The last space ends \fcharset0; without it a face starting with a digit would be read as
    // part of the number.
    out += "\\fnil\\fcharset0 ";
    appendEscaped(out, cleanFace(faceUtf8));
    out += ";}";
}

// Writes the whole look each time, because RTF carries font and size on past \par: an example
// after a separator would otherwise keep the separator's font.
void appendParagraphStart(std::string& out, int32_t leftIndent, int32_t rightIndent, int font, int32_t halfPts) {
    out += "\\pard\\li";
    out += std::to_string(leftIndent);
    out += "\\ri";
    out += std::to_string(rightIndent);
    out += "\\f";
    out += std::to_string(font);
    out += "\\fs";
    out += std::to_string(halfPts);
    out += "\\b0\\i0 ";
}

}  // namespace

FontSetup makeFontSetup(const SentenceFormat8& format) {
    FontSetup fonts;
    fonts.fontTable = "{\\fonttbl";
    // The order fixes the numbers: writeExamples uses 0 for the examples and 1 for the separator.
    appendFontEntry(fonts.fontTable, 0, format.FontName);
    appendFontEntry(fonts.fontTable, 1, format.SeparatorFont);
    fonts.fontTable += '}';
    fonts.bodyHalfPoints = halfPoints(format.FontSize);
    fonts.separatorHalfPoints = halfPoints(format.SeparatorFontSize);
    return fonts;
}

void appendEscaped(std::string& out, std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == u'\t') {
            // The space closes the control word, so a letter after the tab is not joined to its
            // name; \line needs it likewise.
            out += "\\tab ";
        } else if (c == u'\n') {
            out += "\\line ";
        } else if (c < 0x20 || c == 0x7F) {
            // control characters carry nothing to show
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (isHighSurrogate(c) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            appendUnicode(out, c);
            appendUnicode(out, text[++i]);
        } else if (isHighSurrogate(c) || isLowSurrogate(c)) {
            appendUnicode(out, u'\uFFFD');
        } else {
            appendUnicode(out, c);
        }
    }
}

std::string writeExamples(const FontSetup& fonts, const std::vector<ExampleEntry>& examples,
                          std::u16string_view separator, int32_t leftIndent, int32_t rightIndent) {
    if (examples.empty()) return {};
    // This sum is only a guess for reserve; text with many escapes may need more, and the string
    // then grows by itself.
    std::size_t textSize = 0;
    for (const ExampleEntry& e : examples) {
        textSize += e.Caption.size() + separator.size() + 64;
        for (const auto& line : e.Lines) textSize += line.size() + 8;
    }
    std::string out;
    out.reserve(fonts.fontTable.size() + 64 + textSize * 2);
    out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1";
    out += fonts.fontTable;
    out += "\\viewkind4\n";
    for (std::size_t k = 0; k < examples.size(); ++k) {
        // \par goes between paragraphs and not after the last, so no empty one follows. Two
        // examples with a separator make three paragraphs. The line feed after \par is layout in
        // the file and not text.
        if (k > 0) {
            out += "\\par\n";
            if (!separator.empty()) {
                appendParagraphStart(out, leftIndent, rightIndent, 1, fonts.separatorHalfPoints);
                appendEscaped(out, separator);
                out += "\\par\n";
            }
        }
        const ExampleEntry& example = examples[k];
        appendParagraphStart(out, leftIndent, rightIndent, 0, fonts.bodyHalfPoints);
        if (!example.Caption.empty()) {
            // The group confines the bold: its closing brace brings back the plain look for the
            // lines.
            out += "{\\b ";
            appendEscaped(out, example.Caption);
            out += "}\\line ";
        }
        for (std::size_t l = 0; l < example.Lines.size(); ++l) {
            if (l > 0) out += "\\line ";
            appendEscaped(out, example.Lines[l]);
        }
    }
    out += "\n}";
    return out;
}

}  // namespace termix::rtf
