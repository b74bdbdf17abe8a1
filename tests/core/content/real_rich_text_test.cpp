// The parser with the real rich-text library: examples of any script reach the sentence pane's text.
#include "lesson_fixture.h"

#include "controls/services.h"
#include "rtf/rtf_library.h"
#include "rtf/rtf_reader.h"

namespace termix {
namespace {

// Parses two text entries with the real RtfLibrary installed as the rich-text service, then reads
// the stored ExampleRtf back with readRtf and compares the result with the input. The fixture's
// formats and margin are set before parse(), because the generated paragraphs take their indent of
// 90 from rivetSent.
TEST_F(LessonTest, NonLatinExamplesSurviveIntoTheRichText) {
    rtf::RtfLibrary library;
    Services s = services();
    s.richText = &library;
    installServices(s);
    w.quiet([&] { w.rivet("rivetSent").setLeftMargin(90); });
    tool->SentenceFormat.FontName = u"Times New Roman";
    tool->SentenceFormat.FontSize = 11;
    tool->SentenceFormat.SeparatorFont = u"Times New Roman";
    tool->SentenceFormat.SeparatorFontSize = 11;
    tool->SentenceFormat.SeparatorChar = u"";

    const std::u16string french = u"\u00C7a va tr\u00E8s bien, merci.";
    const std::u16string russian = u"\u0414\u043E\u0431\u0440\u043E\u0435 \u0443\u0442\u0440\u043E!";
    // U+1F305 needs a surrogate pair in UTF-16, so this example also checks that two code units
    // come back as one intact character.
    const std::u16string mixed = u"\u65E9\u4E0A\u597D \U0001F305";
    ASSERT_TRUE(parse({u"text Bonjour", u"example " + french, u"example " + russian, u"text Morning",
                       u"example " + mixed}));

    const std::string& first = lesson().ItemList[0].ExampleRtf;
    // Non-ASCII characters have to be stored as escapes, so no byte may reach 0x80.
    for (char c : first) ASSERT_LT(static_cast<unsigned char>(c), 0x80u);
    const rtf::Document doc = rtf::readRtf(first);
    ASSERT_EQ(doc.paragraphs.size(), 2u);
    EXPECT_EQ(doc.paragraphs[0].text(), french);
    EXPECT_EQ(doc.paragraphs[1].text(), russian);
    EXPECT_EQ(doc.paragraphs[0].leftIndent, 90);
    EXPECT_EQ(rtf::readRtf(lesson().ItemList[1].ExampleRtf).text(), mixed);
}

}  // namespace
}  // namespace termix
