// Fuzzes the rich-text writer: arbitrary UTF-16 examples and format to RTF; the reader must give
// back the text (control characters aside), and the RTF must be 7-bit.
#include "fuzz_common.h"
#include "rtf/rtf_library.h"
#include "rtf/rtf_reader.h"

using namespace termix;

namespace {

// U+FFFF ends an example and U+FFFE a line inside one; neither is ever text.
constexpr char16_t kEndExample = 0xFFFF;
constexpr char16_t kEndLine = 0xFFFE;

bool high(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool low(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// What the reader is expected to show of a text: tab and line feed kept, other control characters
// dropped, an unpaired surrogate as U+FFFD.
std::u16string shown(std::u16string_view t) {
    std::u16string out;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char16_t c = t[i];
        if (c == u'\t' || c == u'\n') out += c;
        else if (c < 0x20 || c == 0x7F) continue;
        else if (high(c) && i + 1 < t.size() && low(t[i + 1])) { out += c; out += t[++i]; }
        else if (high(c) || low(c)) out += u'\uFFFD';
        else out += c;
    }
    return out;
}

int16_t signed16(fuzz::Input& in) { return static_cast<int16_t>(in.byte() | (in.byte() << 8)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const uint8_t flags = in.byte();
    SentenceFormat8 format;
    format.FontSize = signed16(in);
    format.SeparatorFontSize = signed16(in);
    const int16_t leftMargin = signed16(in);
    const int16_t rightMargin = signed16(in);
    const std::u16string faceAndSeparator = fuzz::rawUtf16(in.rest().substr(0, flags & 0x1F));
    std::string_view body = in.rest().substr(std::min<std::size_t>(flags & 0x1F, in.rest().size()));
    // The first third of the face bytes names the font, the rest is the separator.
    const std::size_t cut = faceAndSeparator.size() / 3;
    format.FontName = toUtf8(faceAndSeparator.substr(0, cut));
    format.SeparatorFont = (flags & 0x20) ? "Symbol" : "";
    const std::u16string separator = faceAndSeparator.substr(cut);
    format.SeparatorChar = toUtf8(separator);
    const bool captions = flags & 0x40;

    std::vector<ExampleEntry> examples(1);
    for (char16_t c : fuzz::rawUtf16(body)) {
        ExampleEntry& e = examples.back();
        if (c == kEndExample) examples.emplace_back();
        else if (c == kEndLine) e.Lines.emplace_back();
        else {
            if (e.Lines.empty()) e.Lines.emplace_back();
            e.Lines.back() += c;
        }
    }
    if (captions)
        for (ExampleEntry& e : examples)
            if (!e.Lines.empty()) { e.Caption = e.Lines.front(); e.Lines.erase(e.Lines.begin()); }

    rtf::RtfLibrary library;
    bool first = true;
    const std::string out = library.CreateRTFText(0, rightMargin, leftMargin, examples, format, first);
    for (char c : out)
        if (static_cast<unsigned char>(c) >= 0x80) fuzz::fail("8-bit byte in the rich text");
    if (first) fuzz::fail("first call not cleared");

    // The paragraphs the reader must find: each example, and between two the separator's own.
    // A separator that ends up showing nothing (only control characters) still makes its paragraph.
    const std::u16string sep = shown(fromUtf8(format.SeparatorChar));
    std::vector<std::u16string> expected;
    for (std::size_t k = 0; k < examples.size(); ++k) {
        if (k > 0 && !fromUtf8(format.SeparatorChar).empty()) expected.push_back(sep);
        std::u16string p;
        if (!examples[k].Caption.empty()) p = shown(examples[k].Caption) + u"\n";
        for (std::size_t l = 0; l < examples[k].Lines.size(); ++l) {
            if (l > 0) p += u"\n";
            p += shown(examples[k].Lines[l]);
        }
        expected.push_back(p);
    }

    const rtf::Document doc = rtf::readRtf(out);
    if (doc.paragraphs.size() != expected.size())
        fuzz::fail("paragraph count", std::to_string(doc.paragraphs.size()) + " != " + std::to_string(expected.size()));
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const rtf::Paragraph& p = doc.paragraphs[k];
        if (p.text() != expected[k]) fuzz::fail("text differs in paragraph", std::to_string(k) + ": " + toUtf8(p.text()) + " | " + toUtf8(expected[k]));
        if (!p.runs.empty() && (p.leftIndent != leftMargin || p.rightIndent != rightMargin)) fuzz::fail("indents");
    }
    // Writing again with the fonts kept gives the same document.
    if (library.CreateRTFText(0, rightMargin, leftMargin, examples, format, first) != out) fuzz::fail("second call differs");
    return 0;
}
