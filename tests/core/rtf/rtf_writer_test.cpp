// The RTF writer and CreateRTFText: escaping, document layout, fonts and the first-call flag.
#include <gtest/gtest.h>

#include "rtf/rtf_library.h"
#include "rtf/rtf_writer.h"

namespace termix::rtf {
namespace {

// Pins the text the RTF writer produces, from single escaped characters up to whole documents and
// the fonts RtfLibrary keeps between calls. A format goes through makeFontSetup, which gives the
// font table and the half-point sizes, and writeExamples combines these with the examples,
// separator and margins. CreateRTFText does both steps, with a flag that tells it when to take the
// fonts again.
struct EscapeCase {
    std::u16string text;
    std::string rtf;
};

class Escaping : public testing::TestWithParam<EscapeCase> {};

TEST_P(Escaping, WritesSevenBitRtf) {
    std::string out;
    appendEscaped(out, GetParam().text);
    EXPECT_EQ(out, GetParam().rtf);
}

INSTANTIATE_TEST_SUITE_P(
    Characters, Escaping,
    testing::Values(EscapeCase{u"plain text.", "plain text."},
                    EscapeCase{u"a\\b{c}d", "a\\\\b\\{c\\}d"},
                    EscapeCase{u"caf\u00E9", "caf\\u233?"},
                    EscapeCase{u"\u0416", "\\u1046?"},
                    EscapeCase{u"\u4E2D", "\\u20013?"},
                    EscapeCase{u"\uD55C", "\\u-10916?"},             // above 32767: negative
                    EscapeCase{u"\U0001F600", "\\u-10179?\\u-8704?"},  // a surrogate pair: two escapes
                    EscapeCase{u"x\xD800y", "x\\u-3?y"},              // a lone surrogate: U+FFFD
                    EscapeCase{u"a\tb\nc", "a\\tab b\\line c"},
                    EscapeCase{u"a\x01\rb", "ab"}));

// The defaults give 24 half points for the body and 18 for the separator, so the two cannot be
// confused in the output.
SentenceFormat8 format(std::string face = "Arial", int16_t size = 12, std::string sepFace = "Symbol",
                       int16_t sepSize = 9, std::string sep = "*") {
    SentenceFormat8 f;
    f.FontName = std::move(face);
    f.FontSize = size;
    f.SeparatorFont = std::move(sepFace);
    f.SeparatorFontSize = sepSize;
    f.SeparatorChar = std::move(sep);
    return f;
}

// One entry for each sentence, without a caption, so the writer sets a separator between any two
// of them.
std::vector<ExampleEntry> examples(std::initializer_list<std::u16string> sentences) {
    std::vector<ExampleEntry> list;
    for (const auto& s : sentences) list.push_back({u"", {s}});
    return list;
}

TEST(RtfWriter, NoExamplesGiveNothing) {
    // An empty list gives an empty string, not a document shell with a font table.
    EXPECT_EQ(writeExamples(makeFontSetup(format()), {}, u"*", 90, 0), "");
}

TEST(RtfWriter, DocumentHasFontTableIndentsSizesAndSeparator) {
    // Here the left margin comes before the right one, the reverse of CreateRTFText: 90 becomes
    // \li90 and 30 becomes \ri30. The last paragraph ends without \par, which would add an empty
    // line.
    const std::string rtf = writeExamples(makeFontSetup(format()), examples({u"One.", u"Two."}), u"*", 90, 30);
    EXPECT_EQ(rtf,
              "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1"
              "{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset0 Symbol;}}\\viewkind4\n"
              "\\pard\\li90\\ri30\\f0\\fs24\\b0\\i0 One.\\par\n"
              "\\pard\\li90\\ri30\\f1\\fs18\\b0\\i0 *\\par\n"
              "\\pard\\li90\\ri30\\f0\\fs24\\b0\\i0 Two.\n}");
}

TEST(RtfWriter, EmptySeparatorWritesNoSeparatorParagraph) {
    const std::string rtf = writeExamples(makeFontSetup(format()), examples({u"One.", u"Two."}), u"", 0, 0);
    // The search includes \fs because the font table still holds an \f1 entry when no separator is
    // written.
    EXPECT_EQ(rtf.find("\\f1\\fs"), std::string::npos);
    EXPECT_NE(rtf.find("One.\\par\n\\pard\\li0\\ri0\\f0\\fs24\\b0\\i0 Two."), std::string::npos);
}

TEST(RtfWriter, MissingFacesAndSizesFallBack) {
    // A face of only spaces and a semicolon counts as missing, like an empty one, and sizes of
    // zero or below fall back to 11 points, which is 22.
    const FontSetup fonts = makeFontSetup(format("", 0, " ; ", -3));
    EXPECT_EQ(fonts.fontTable,
              "{\\fonttbl{\\f0\\fnil\\fcharset0 Times New Roman;}{\\f1\\fnil\\fcharset0 Times New Roman;}}");
    EXPECT_EQ(fonts.bodyHalfPoints, 22);
    EXPECT_EQ(fonts.separatorHalfPoints, 22);
}

TEST(RtfWriter, NonAsciiFaceIsEscapedAndSemicolonDropped) {
    // A semicolon ends a name in the font table, so one inside the face must go or it would cut
    // the name short.
    const FontSetup fonts = makeFontSetup(format("MS \xE6\x98\x8E\xE6\x9C\x9D;x"));  // "MS 明朝;x"
    EXPECT_NE(fonts.fontTable.find("{\\f0\\fnil\\fcharset0 MS \\u26126?\\u26397?x;}"), std::string::npos);
}

TEST(RtfWriter, CaptionIsBoldAndLinesAreJoinedByLineBreaks) {
    std::vector<ExampleEntry> list{{u"Note", {u"first", u"second"}}};
    const std::string rtf = writeExamples(makeFontSetup(format()), list, u"*", 0, 0);
    EXPECT_NE(rtf.find("{\\b Note}\\line first\\line second"), std::string::npos);
}

TEST(RtfWriter, OutputIsSevenBit) {
    const std::string rtf = writeExamples(makeFontSetup(format("Caf\xC3\xA9")),
                                          examples({u"\u00C0 bient\u00F4t \U0001F44B", u"\u041F\u0440\u0438\u0432\u0435\u0442"}),
                                          u"\u2014", 90, 0);
    // Without the cast a high byte could be negative where char is signed, and would pass the
    // comparison.
    for (char c : rtf) EXPECT_LT(static_cast<unsigned char>(c), 0x80u);
}

TEST(RtfLibrary, EmptyExamplesGiveNothingAndLeaveTheFlag) {
    RtfLibrary library;
    std::vector<ExampleEntry> none;
    SentenceFormat8 f = format();
    bool first = true;
    // With nothing to write the flag stays set, so the next call that has examples still takes the
    // fonts from its format.
    EXPECT_EQ(library.CreateRTFText(0, 0, 90, none, f, first), "");
    EXPECT_TRUE(first);
}

TEST(RtfLibrary, FirstCallFixesTheFontsUntilTheFlagIsSetAgain) {
    RtfLibrary library;
    auto list = examples({u"Hi."});
    SentenceFormat8 f = format("Arial", 12);
    bool first = true;
    // This call stores Arial at 12 points in the library and clears the flag.
    const std::string a = library.CreateRTFText(0, 15, 90, list, f, first);
    EXPECT_FALSE(first);
    EXPECT_NE(a.find("Arial;"), std::string::npos);
    EXPECT_NE(a.find("\\li90\\ri15\\f0\\fs24"), std::string::npos);

    // Same parse: the kept fonts, the new margins and separator.
    f = format("Courier", 20, "Symbol", 9, "#");
    auto two = examples({u"A", u"B"});
    // The flag is now false, so Courier and size 20 in f are ignored, while the margins and the
    // "#" come from this call.
    const std::string b = library.CreateRTFText(0, 0, 45, two, f, first);
    EXPECT_NE(b.find("Arial;"), std::string::npos);
    EXPECT_EQ(b.find("Courier"), std::string::npos);
    EXPECT_NE(b.find("\\li45\\ri0\\f0\\fs24"), std::string::npos);
    // The space is the one that ends \i0 in front of the separator text.
    EXPECT_NE(b.find(" #\\par"), std::string::npos);

    // A new parse sets the flag again: the fonts are taken afresh.
    first = true;
    // Courier at 20 points now replaces the kept font, written as \fs40.
    const std::string c = library.CreateRTFText(0, 0, 45, two, f, first);
    EXPECT_NE(c.find("Courier;"), std::string::npos);
    EXPECT_NE(c.find("\\f0\\fs40"), std::string::npos);
    EXPECT_FALSE(first);
}

TEST(RtfLibrary, FlagFalseWithNothingKeptTakesTheFormat) {
    RtfLibrary library;
    auto list = examples({u"Hi."});
    SentenceFormat8 f = format("Verdana");
    // A false flag normally means the kept fonts, but a new library has none, so the format must
    // be used all the same.
    bool first = false;
    EXPECT_NE(library.CreateRTFText(0, 0, 0, list, f, first).find("Verdana;"), std::string::npos);
    EXPECT_EQ(f.FontName, "Verdana");  // the format comes back as it went
}

}  // namespace
}  // namespace termix::rtf
