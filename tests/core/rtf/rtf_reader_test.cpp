// The RTF reader: round trip with the writer, the subset it reads, and arbitrary input.
#include <gtest/gtest.h>

#include <random>

#include "rtf/rtf_library.h"
#include "rtf/rtf_reader.h"
#include "rtf/rtf_writer.h"

namespace termix::rtf {
namespace {

// Checks the RTF reader against documents made by RtfLibrary, whose sentences must come back
// unchanged, and against hand-written or damaged RTF. paneFormat serves the tests that go through
// the library. It gives the body and the separator different faces and sizes, so a run that picked
// up the wrong font or size shows up at once.
SentenceFormat8 paneFormat() {
    SentenceFormat8 f;
    f.FontName = "Times New Roman";
    f.FontSize = 11;
    f.SeparatorFont = "Symbol";
    f.SeparatorFontSize = 8;
    f.SeparatorChar = "\xE2\x80\x94";  // em dash
    return f;
}

TEST(RtfRoundTrip, TextComesBackWithFontsSizesAndIndents) {
    // Each sentence takes another way through the escapes: code page letters, Cyrillic, code units
    // above 32767 that RTF writes as negative numbers, surrogate pairs, and the characters RTF
    // itself uses.
    const std::vector<std::u16string> sentences{
        u"Good morning, sir!",
        u"\u00C7a va tr\u00E8s bien, merci \u2014 \u00E0 bient\u00F4t.",
        u"\u0414\u043E\u0431\u0440\u043E\u0435 \u0443\u0442\u0440\u043E!",
        u"\u4F60\u597D\uFF0C\u4E16\u754C\u3002 \uD55C\uAD6D\uC5B4",
        u"Emoji \U0001F600 and \U0001F44B\U0001F3FD.",
        u"Braces {x}, back\\slash and tab\there.",
    };
    std::vector<ExampleEntry> examples;
    for (const auto& s : sentences) examples.push_back({u"", {s}});
    RtfLibrary library;
    SentenceFormat8 f = paneFormat();
    bool first = true;
    // The right margin comes before the left one in this call: 30 returns as rightIndent and 90 as
    // leftIndent.
    const Document doc = readRtf(library.CreateRTFText(0, 30, 90, examples, f, first));

    // Separators stand only between sentences: 6 sentences and 5 separators make 11 paragraphs.
    ASSERT_EQ(doc.paragraphs.size(), 2 * sentences.size() - 1);
    for (std::size_t k = 0; k < doc.paragraphs.size(); ++k) {
        const Paragraph& p = doc.paragraphs[k];
        EXPECT_EQ(p.leftIndent, 90);
        EXPECT_EQ(p.rightIndent, 30);
        // Escapes must not split a run: text with the same formatting is joined into one.
        ASSERT_EQ(p.runs.size(), 1u) << k;
        const rtf::Run& run = p.runs[0];
        EXPECT_FALSE(run.bold);
        EXPECT_FALSE(run.italic);
        // Even paragraphs are sentences and odd ones separators, so k = 4 is sentences[2].
        if (k % 2 == 0) {
            EXPECT_EQ(run.text, sentences[k / 2]);
            EXPECT_EQ(run.font, u"Times New Roman");
            // RTF counts sizes in half points: 11 points come back as 22, and the separator's 8 as
            // 16.
            EXPECT_EQ(run.halfPoints, 22);
        } else {
            EXPECT_EQ(run.text, u"\u2014");
            EXPECT_EQ(run.font, u"Symbol");
            EXPECT_EQ(run.halfPoints, 16);
        }
    }
}

TEST(RtfRoundTrip, CaptionComesBackBoldAndLinesAsLineBreaks) {
    std::vector<ExampleEntry> examples{{u"\u00C9t\u00E9", {u"one", u"two"}}};
    RtfLibrary library;
    SentenceFormat8 f = paneFormat();
    bool first = true;
    const Document doc = readRtf(library.CreateRTFText(0, 0, 0, examples, f, first));
    ASSERT_EQ(doc.paragraphs.size(), 1u);
    const auto& runs = doc.paragraphs[0].runs;
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, u"\u00C9t\u00E9");
    EXPECT_TRUE(runs[0].bold);
    // The break after the caption belongs to the second run, because the bold group closes before
    // it.
    EXPECT_EQ(runs[1].text, u"\none\ntwo");
    EXPECT_FALSE(runs[1].bold);
}

TEST(RtfReader, ReadsCodePageBytesFormattingAndSkipsWhatItDoesNotShow) {
    // No \f stands before the first text, so its font must come from \deff1, which is Arial. The
    // \panose group nested in that font entry must not leak into the name.
    const Document doc = readRtf(
        "{\\rtf1\\ansi\\deff1{\\fonttbl{\\f0\\froman Times;}{\\f1\\fswiss{\\*\\panose 020b}Arial;}}"
        "{\\colortbl;\\red255\\green0\\blue0;}{\\*\\generator Writer;}{\\info{\\title Secret}}"
        "\\pard\\li-120\\ri60\\fs20 caf\\'e9 \\'80 {\\b bold}{\\i\\f0 it} \\unknownword12 \\~x\\par"
        "\\pard\\plain\\uc2 \\u1046\\'3f\\'3f!\\uc0\\u-10179\\u-8704 \\emdash\\par}");
    ASSERT_EQ(doc.paragraphs.size(), 2u);
    const Paragraph& p = doc.paragraphs[0];
    // The space that ends a control word is not text, so the bold and italic groups join as
    // "boldit". The bytes e9 and 80 are read through code page 1252, which gives the euro sign for
    // 80.
    EXPECT_EQ(p.text(), u"caf\u00E9 \u20AC boldit \u00A0x");
    EXPECT_EQ(p.leftIndent, -120);
    EXPECT_EQ(p.rightIndent, 60);
    // Closing a group restores the earlier formatting, so the text after the italic group forms a
    // fourth run.
    ASSERT_EQ(p.runs.size(), 4u);
    EXPECT_EQ(p.runs[0].font, u"Arial");
    EXPECT_EQ(p.runs[0].halfPoints, 20);
    EXPECT_TRUE(p.runs[1].bold);
    EXPECT_TRUE(p.runs[2].italic);
    EXPECT_EQ(p.runs[2].font, u"Times");
    EXPECT_EQ(p.runs[3].text, u" \u00A0x");
    const Paragraph& q = doc.paragraphs[1];
    EXPECT_EQ(q.text(), u"\u0416!\U0001F600\u2014");
    EXPECT_EQ(q.leftIndent, 0);
    // \plain returns the size to the RTF default of 24 half points, and \pard clears the indents
    // of the first paragraph.
    EXPECT_EQ(q.runs[0].halfPoints, 24);
}

TEST(RtfReader, PlainTextAndUnbalancedBracesAreRead) {
    // Surplus closing braces are passed over and do not end the document.
    EXPECT_EQ(readRtf("hello}} world{").text(), u"hello world");
    EXPECT_EQ(readRtf("").paragraphs.size(), 0u);
    EXPECT_EQ(readRtf("\\").text(), u"");
    EXPECT_EQ(readRtf("{\\u").text(), u"");
}

TEST(RtfReader, DeepNestingIsBoundedAndTextOutsideItSurvives) {
    std::string deep = "{\\rtf1 a";
    for (int k = 0; k < 200000; ++k) deep += '{';
    deep += "lost";
    for (int k = 0; k < 200000; ++k) deep += '}';
    deep += "b}";
    // Text beyond the depth limit is dropped, but its braces are still counted. Otherwise the
    // closing ones would end the outer group too early and "b" would be lost.
    EXPECT_EQ(readRtf(deep).text(), u"ab");

    std::string nested = "{\\rtf1 ";
    // With the outer group this opens kMaxGroupDepth - 1 groups, still inside the limit, and none
    // of them is closed.
    for (int k = 0; k < kMaxGroupDepth - 2; ++k) nested += '{';
    nested += "kept";
    EXPECT_EQ(readRtf(nested).text(), u"kept");
}

TEST(RtfReader, HugeNumbersAndLongWordsDoNotOverflow) {
    const Document doc = readRtf("{\\fs99999999999999999999 \\li-99999999999999999999 "
                                 "\\u99999999999 \\uc99999999999 \\" + std::string(10000, 'x') + " y}");
    EXPECT_EQ(doc.text(), u"y");
    // A number too large for the type stops at its maximum and does not wrap round.
    EXPECT_EQ(doc.paragraphs[0].runs[0].halfPoints, INT32_MAX);
}

// Arbitrary bytes, every prefix of a real document and mutations of it: the reader returns.
TEST(RtfReader, ArbitraryInputNeverFails) {
    std::vector<ExampleEntry> examples{{u"", {u"\u00C9t\u00E9 {x} \U0001F600"}}, {u"", {u"\u041C\u0438\u0440"}}};
    RtfLibrary library;
    SentenceFormat8 f = paneFormat();
    bool first = true;
    const std::string rtf = library.CreateRTFText(0, 0, 90, examples, f, first);
    // Both ends count: n = 0 is empty input and n = rtf.size() the whole document. The cuts
    // between fall inside control words, escapes and the font table.
    for (std::size_t n = 0; n <= rtf.size(); ++n) (void)readRtf(rtf.substr(0, n));

    // The fixed seed repeats the same inputs on each run, so a failure can be reproduced.
    std::mt19937 random(20240607);
    const std::string alphabet = "{}\\'*uc0123456789-abfilpr;? \n\xE9\xFF";
    for (int round = 0; round < 3000; ++round) {
        std::string input = rtf;
        for (int k = 0; k < 8; ++k)
            input[random() % input.size()] = alphabet[random() % alphabet.size()];
        (void)readRtf(input);
        std::string noise(random() % 300, '\0');
        for (char& c : noise) c = static_cast<char>(random() % 2 ? alphabet[random() % alphabet.size()] : random());
        (void)readRtf(noise);
    }
    // The results are not compared; the test passes when each call has returned.
    SUCCEED();
}

}  // namespace
}  // namespace termix::rtf
