// ParseRules: items, examples to the rich-text library, resource lines, the list control, failures.
#include "lesson_fixture.h"

#include "base/failure.h"
#include "controls/services.h"

namespace termix {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A whole lesson through every kind of item line. Keywords match in any letter case, and a text
// line that follows examples starts the next item. One space after the keyword is dropped, so the
// second space before gm.wav belongs to the value.
TEST_F(LessonTest, LessonFillsItemsAndTheItemList) {
    ASSERT_TRUE(parse({
        u"text Good morning, sir!",
        u"audio  gm.wav",
        u"srstring good morning",
        u"trans Bonjour, monsieur ",
        u"example Good morning, Mr Smith.",
        u"example Morning!",
        u"Text Thank you [CT3]",
        u"AUDIO ty.wav",
        u"example Thank you very much.",
    }));
    const auto& items = lesson().ItemList;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].AudioFile, u" gm.wav");  // values are not trimmed
    EXPECT_EQ(items[0].Phrase, u"good morning");
    EXPECT_EQ(items[0].Translation, u"Bonjour, monsieur ");
    EXPECT_EQ(items[0].TextStart, 0);
    EXPECT_EQ(items[0].TextEnd, 17);
    // The number in the fake library's answer follows the examples it was given: two for the first
    // item, one for the second.
    EXPECT_EQ(items[0].ExampleRtf, "{\\rtf1 2}");
    EXPECT_EQ(items[0].LastLine, 0);
    EXPECT_EQ(items[1].AudioFile, u"ty.wav");
    // The first item takes 18 characters and four for its line breaks, so the second starts at 22.
    // TextEnd 30 covers "Thank you" and leaves out the tip shown after it.
    EXPECT_EQ(items[1].TextStart, 22);
    EXPECT_EQ(items[1].TextEnd, 30);
    EXPECT_EQ(items[1].CultureTip, u"3");
    EXPECT_EQ(items[1].ExampleRtf, "{\\rtf1 1}");
    EXPECT_EQ(items[1].LastLine, 2);
    EXPECT_EQ(lesson().ListText, u"Good morning, sir!\r\n\r\nThank you \u20203\r\n\r\n");

    // Every link goes to the control with its identifier, separators included; then the switches.
    EXPECT_EQ(list().text, lesson().ListText);
    // Five links from the first text (three words, two separators) and three from the second; the
    // trailing "!" and the tip add none. Identifiers count from 1 like the link table, while the
    // fake's vector counts from 0.
    ASSERT_EQ(list().links.size(), 8u);
    for (int32_t k = 1; k <= 8; ++k) {
        const auto& l = list().links[static_cast<std::size_t>(k - 1)];
        EXPECT_EQ(l.identifier, k);
        EXPECT_EQ(l.kind, 1);
        EXPECT_EQ(l.start, lesson().LinkList(k).LinkStart);
        EXPECT_EQ(l.end, lesson().LinkList(k).LinkEnd);
    }
    EXPECT_EQ(list().linkSwitch1, 1);
    EXPECT_EQ(list().linkSwitch2, 0);
    EXPECT_THAT(mgr(), IsEmpty());
}

// The text has to be in the control before links are added to it. LastLine is found last: the
// caret is put at the item's TextEnd (2 for "a b") and the control is asked for the line it is on.
TEST_F(LessonTest, ItemListIsFilledInOrder) {
    ASSERT_TRUE(parse({u"text a b", u"example x"}));
    EXPECT_THAT(w.linesFor({"RivetList"}),
                ElementsAre("RivetList.Text=\"a b\r\n\r\n\"", "RivetList.AddLink(0,0,1,1)",
                            "RivetList.AddLink(1,1,1,2)", "RivetList.AddLink(2,2,1,3)", "RivetList.LinkSwitch1=1",
                            "RivetList.LinkSwitch2=0", "RivetList.CharPosition=2", "RivetList.CharLine->0"));
}

// A rule needs its keyword at the very start of the line and a space after it. "EXAMPLE f" does
// count, so the first request carries two examples. "Two" has no example of its own, yet the end
// of the parse still makes a request for it.
TEST_F(LessonTest, LinesThatAreNoRulesAreSkippedSilently) {
    ASSERT_TRUE(parse({u"text One", u" text indented", u"textNoSpace", u"comment here", u"", u"example e",
                       u"EXAMPLE f", u"text Two"}));
    EXPECT_EQ(lesson().ItemList.size(), 2u);
    EXPECT_EQ(lesson().ListText, u"One\r\n\r\nTwo\r\n\r\n");
    ASSERT_EQ(w.richText().requests.size(), 2u);
    EXPECT_EQ(w.richText().requests[0].examples.size(), 2u);
    EXPECT_THAT(mgr(), IsEmpty());
}

// A resource line and the manager calls it must lead to; an empty list means the line passes
// without a launch or a report.
struct ResourceCase {
    std::u16string line;
    std::vector<std::string> mgr;
};

class ResourceLines : public LessonTest, public testing::WithParamInterface<ResourceCase> {};

// The parse must return true in every case: a missing ButtonID is reported to the manager but does
// not stop the lesson.
TEST_P(ResourceLines, LaunchOrReport) {
    EXPECT_TRUE(parse({u"text a", GetParam().line}));
    EXPECT_EQ(mgr(), GetParam().mgr);
}

// The second argument of LaunchTool follows the keyword: 2 for resopen, 0 for resclose, 1 for
// resupdate. Text after a single comma is trimmed and passed as a third argument, which is left
// out when empty; with two commas only the first part is passed. A keyword with exactly one space
// after it is reported, while no space or several spaces do nothing.
INSTANTIATE_TEST_SUITE_P(
    Lines, ResourceLines,
    testing::Values(
        ResourceCase{u"resopen Help", {"mgr LaunchTool(\"Help\",2)"}},
        ResourceCase{u"RESOPEN  Help , page 3 ", {"mgr LaunchTool(\"Help\",2,\"page 3\")"}},
        ResourceCase{u"resclose a, b, c", {"mgr LaunchTool(\"a\",0)"}},
        ResourceCase{u"resupdate Help,", {"mgr LaunchTool(\"Help\",1)"}},
        ResourceCase{u"resupdate ,x", {"mgr LaunchTool(\"\",1,\"x\")"}},
        ResourceCase{u"resupdate    ", {}},
        ResourceCase{u"resupdate", {}},
        ResourceCase{u"resopen ", {"mgr ReportError(12,\"RESOPEN script tag found with no ButtonID.\")"}},
        ResourceCase{u"resclose ", {"mgr ReportError(12,\"RESCLOSE script tag found with no ButtonID.\")"}},
        ResourceCase{u"Resupdate ", {"mgr ReportError(12,\"RESUPDATE script tag found with no ButtonID.\")"}}));

TEST_F(LessonTest, ExamplesAreGroupedPerItemAndReuseTheList) {
    tool->SentSearchChar1 = u"[";
    tool->SentSearchChar2 = u"]";
    tool->SentReplaceChar1 = u"<";
    tool->SentReplaceChar2 = u">";
    std::vector<std::size_t> listSizeAtCall;
    // Noting the list length at each call shows when the library runs relative to the text being
    // appended.
    w.richText().result = [&](const std::vector<ExampleEntry>& e) {
        listSizeAtCall.push_back(lesson().ListText.size());
        return "rtf" + std::to_string(e.size());
    };
    // Each example passes through ConvertExample, which trims it and swaps the marks. The second
    // item's request must hold one example, not four: the list is started again for a new item's
    // examples.
    ASSERT_TRUE(parse({u"text One", u"example  first [one] ", u"example second", u"example third", u"text Two",
                       u"example only [two]"}));
    const auto& requests = w.richText().requests;
    ASSERT_EQ(requests.size(), 2u);
    ASSERT_EQ(requests[0].examples.size(), 3u);
    EXPECT_EQ(requests[0].examples[0].Lines, std::vector<std::u16string>{u"first <one>"});
    EXPECT_EQ(requests[0].examples[2].Lines, std::vector<std::u16string>{u"third"});
    EXPECT_EQ(requests[0].examples[0].Caption, u"");
    ASSERT_EQ(requests[1].examples.size(), 1u);
    EXPECT_EQ(requests[1].examples[0].Lines, std::vector<std::u16string>{u"only <two>"});
    EXPECT_EQ(tool->ExampleList.size(), 1u);
    // The first item's examples go when the second text line arrives, the last item's after the last line.
    EXPECT_THAT(listSizeAtCall, ElementsAre(7u, 14u));
    EXPECT_EQ(lesson().ItemList[0].ExampleRtf, "rtf3");
    EXPECT_EQ(lesson().ItemList[1].ExampleRtf, "rtf1");
    // The flag is passed by reference: what the library left in it reaches its next call.
    EXPECT_TRUE(requests[0].firstCall);
    EXPECT_FALSE(requests[1].firstCall);
}

// Margins and window come from the sentence pane, and the format's strings are turned from UTF-16
// into UTF-8: the three Cyrillic letters become six bytes and the bullet becomes three.
TEST_F(LessonTest, LibraryGetsThePaneAndTheFormatAsUtf8) {
    w.quiet([&] {
        w.rivet("rivetSent").setLeftMargin(90);
        w.rivet("rivetSent").setRightMargin(17);
    });
    tool->SentenceFormat.FontName = u"\u041C\u043E\u0439";
    tool->SentenceFormat.FontSize = 14;
    tool->SentenceFormat.SeparatorFont = u"Symbol";
    tool->SentenceFormat.SeparatorFontSize = 9;
    tool->SentenceFormat.SeparatorChar = u"\u2022";
    ASSERT_TRUE(parse({u"text a", u"example x"}));
    const auto& r = w.richText().requests.at(0);
    EXPECT_EQ(r.window, w.rivet("rivetSent").hWnd());
    EXPECT_EQ(r.leftMargin, 90);
    EXPECT_EQ(r.rightMargin, 17);
    EXPECT_EQ(r.format.FontName, "\xD0\x9C\xD0\xBE\xD0\xB9");
    EXPECT_EQ(r.format.FontSize, 14);
    EXPECT_EQ(r.format.SeparatorFont, "Symbol");
    EXPECT_EQ(r.format.SeparatorFontSize, 9);
    EXPECT_EQ(r.format.SeparatorChar, "\xE2\x80\xA2");
}

// What the library leaves in the format comes back into the tool's SentenceFormat.
TEST_F(LessonTest, FormatChangedByTheLibraryFlowsBack) {
    // Stands in for the fake library and writes to the format it receives by reference. The answer
    // is UTF-8, so the two bytes C3 A9 must come back as the single character U+00E9.
    struct Rewriting final : IRichTextLibrary {
        std::string CreateRTFText(HWND, int16_t, int16_t, std::vector<ExampleEntry>&, SentenceFormat8& f,
                                  bool&) override {
            f.FontName = "Caf\xC3\xA9";
            f.FontSize = 20;
            return "x";
        }
    } library;
    // Starting from the installed services keeps the other fakes in place. Only a pointer to the
    // local library is stored, so the library has to live until the parse is done.
    Services s = services();
    s.richText = &library;
    installServices(s);
    ASSERT_TRUE(parse({u"text a", u"example x"}));
    EXPECT_EQ(tool->SentenceFormat.FontName, u"Caf\u00E9");
    EXPECT_EQ(tool->SentenceFormat.FontSize, 20);
}

TEST_F(LessonTest, TextBeforeAnyExampleStaysInTheSameItem) {
    // No example stands between A and B, so both go to item 0; A's five characters stay in the
    // list and B starts at 5. The three requests come from text C, text D and the end of the
    // parse.
    ASSERT_TRUE(parse({u"text A", u"text B", u"example x", u"text C", u"text D", u"example y"}));
    const auto& items = lesson().ItemList;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].TextStart, 5);  // moved to B
    EXPECT_EQ(items[0].TextEnd, 5);
    // C closes nothing new but starts item 1; D has seen examples, so it closes C with x's list.
    ASSERT_EQ(w.richText().requests.size(), 3u);
    EXPECT_EQ(w.richText().requests[1].examples.at(0).Lines.at(0), u"x");
    EXPECT_EQ(w.richText().requests[2].examples.at(0).Lines.at(0), u"y");
}

// An empty answer from the library is not a failure: the parse still succeeds.
TEST_F(LessonTest, EmptyRichTextKeepsTheItemsRichText) {
    w.richText().result = [](const std::vector<ExampleEntry>&) { return std::string(); };
    ASSERT_TRUE(parse({u"text a", u"example x"}));
    EXPECT_EQ(lesson().ItemList[0].ExampleRtf, "");
}

TEST_F(LessonTest, LastLineIsTheLineOfEachItemsEnd) {
    list().lineOf = [](int32_t position) { return position * 10; };
    ASSERT_TRUE(parse({u"text a", u"example x", u"text bb", u"example y", u"text ccc", u"example z"}));
    const auto& items = lesson().ItemList;
    EXPECT_EQ(items[0].LastLine, 0);
    EXPECT_EQ(items[1].LastLine, 60);
    EXPECT_EQ(items[2].LastLine, 130);
}

// LastLine is 16-bit and 40000 exceeds 32767. The list is filled after the last rule line, when no
// line is left to report, so the failure is thrown to the caller.
TEST_F(LessonTest, LineNumberBeyond16BitsFailsToTheCaller) {
    list().lineOf = [](int32_t) { return 40000; };
    EXPECT_THROW(parse({u"text a", u"example x"}), Failure);
}

// Two kinds of failure meet here. The missing ButtonID (12) and the unclosed tip (13) are reported
// and the parse goes on; the example without its closing mark fails its line, is reported with
// code 3 and the line's text, and ends the parse. "text Three" is not reached, so item 0 is not
// closed and the library gets no request.
TEST_F(LessonTest, FailuresAreReportedInOrderAndStopAtALineFailure) {
    tool->SentSearchChar1 = u"{";
    tool->SentSearchChar2 = u"}";
    EXPECT_FALSE(parse({u"text One", u"resopen ", u"text Two [CT oops", u"example {unclosed", u"text Three",
                        u"resopen Never"}));
    EXPECT_THAT(mgr(), ElementsAre("mgr ReportError(12,\"RESOPEN script tag found with no ButtonID.\")",
                                   "mgr ReportError(13,\"Invalid procedure call or argument\")",
                                   "mgr ReportError(3,\"example {unclosed\")"));
    // What was built stays; the list control is not filled.
    EXPECT_EQ(lesson().ItemList.size(), 1u);
    EXPECT_EQ(lesson().ListText, u"One\r\n\r\n");
    EXPECT_EQ(list().text, u"");
    EXPECT_TRUE(list().links.empty());
    EXPECT_TRUE(w.richText().requests.empty());
}

// The library runs for item A when "text B" arrives, so the report names that line and not the
// example.
TEST_F(LessonTest, FailingLibraryReportsTheLineThatClosedTheItem) {
    w.richText().failOn("CreateRTFText");
    EXPECT_FALSE(parse({u"text A", u"example x", u"text B"}));
    EXPECT_THAT(mgr(), ElementsAre("mgr ReportError(3,\"text B\")"));
}

// The launch is logged before it fails, so the manager sees the call and then the report. Unlike a
// missing ButtonID, a failed launch stops the parse.
TEST_F(LessonTest, FailingLaunchReportsTheResourceLine) {
    w.manager().failWith("LaunchTool", E_FAIL);
    EXPECT_FALSE(parse({u"text A", u"resopen Help"}));
    EXPECT_THAT(mgr(), ElementsAre("mgr LaunchTool(\"Help\",2)", "mgr ReportError(3,\"resopen Help\")"));
}

// With no further text line, the last item is closed after the loop over the lines. A failure
// there has no line to name, so it is thrown instead of reported.
TEST_F(LessonTest, FailureAfterTheLastLinePassesToTheCaller) {
    w.richText().failOn("CreateRTFText");
    EXPECT_THROW(parse({u"text A", u"example x"}), Failure);
    EXPECT_THAT(mgr(), IsEmpty());
}

// An empty text adds two line breaks but no link. The control already holds that text when the
// failure comes, because the text is set before the links. The audio line precedes any text line
// and still finds item 0 to fill.
TEST_F(LessonTest, RulesWithoutLinksFailWhenTheListIsFilled) {
    EXPECT_THROW(parse({u"audio a.wav", u"text "}), Failure);
    ASSERT_EQ(lesson().ItemList.size(), 1u);
    EXPECT_EQ(lesson().ItemList[0].AudioFile, u"a.wav");
    EXPECT_EQ(list().text, u"\r\n\r\n");
}

TEST_F(LessonTest, EveryParseStartsAfresh) {
    const std::vector<std::u16string> rules{u"text a b", u"example x", u"text c", u"example y"};
    ASSERT_TRUE(parse(rules));
    const std::u16string text = lesson().ListText;
    const std::vector<std::string> firstLinks = links();
    // parse() adds to the manager's current collection, so without a new one the second parse
    // would read the first rules as well.
    w.manager().rules = StringCollection::create();
    ASSERT_TRUE(parse(rules));
    EXPECT_EQ(lesson().ListText, text);
    EXPECT_EQ(links(), firstLinks);
    EXPECT_EQ(lesson().LinkCount, 4);
    EXPECT_EQ(lesson().ItemList.size(), 2u);
    // Each parse makes two requests, so index 2 is the first one of the second parse.
    EXPECT_TRUE(w.richText().requests[2].firstCall);  // each parse starts with the flag set
}

// ---- The 16-bit limit of the list text ----

TEST_F(LessonTest, ItemRunningPastTheLimitReportsOverflowAndTheParseGoesOn) {
    // The first text fills 0-32759 and its line breaks move the counter to 32764. That start still
    // fits in 16 bits, but "abcdefgh" would end at 32771, so AppendItemText reports the overflow
    // itself and adds nothing. The second item exists without text, and the parse succeeds.
    ASSERT_TRUE(parse({u"text " + std::u16string(32760, u'x'), u"example e", u"text abcdefgh", u"example f"}));
    EXPECT_THAT(mgr(), ElementsAre("mgr ReportError(13,\"Overflow\")"));
    EXPECT_EQ(lesson().ItemList.size(), 2u);
    EXPECT_EQ(lesson().LinkCount, 1);
    EXPECT_EQ(lesson().ListText.size(), 32764u);
}

TEST_F(LessonTest, TextStartPastTheLimitFailsTheParse) {
    // Three characters more than in the test above: the counter reaches 32767, the highest 16-bit
    // value, and "y" just fits there. The next start would be 32767 + 5 = 32772. Storing that
    // start fails the line, so the report has code 3 and the parse stops before the control is
    // filled.
    EXPECT_FALSE(parse({u"text " + std::u16string(32763, u'x'), u"example e", u"text y", u"example f", u"text z",
                        u"example g"}));
    EXPECT_THAT(mgr(), ElementsAre("mgr ReportError(3,\"text z\")"));
    EXPECT_EQ(lesson().ItemList[1].TextEnd, 32767);
    EXPECT_EQ(list().text, u"");
}

TEST_F(LessonTest, TwoThousandItemsWithinTheLimitParse) {
    std::vector<std::u16string> rules;
    for (int k = 0; k < 2000; ++k) {
        // Each text gives three links (the word, the comma with its space, and "n"), hence 6000 in
        // all. With its line breaks an item takes 10 to 12 characters, so even 2000 of them stay
        // under 32767.
        rules.push_back(u"text w" + decimalText(k % 1000) + u", n!");
        rules.push_back(u"example e" + decimalText(k));
    }
    ASSERT_TRUE(parse(rules));
    EXPECT_THAT(mgr(), IsEmpty());
    EXPECT_EQ(lesson().ItemList.size(), 2000u);
    EXPECT_EQ(lesson().LinkCount, 6000);
    EXPECT_EQ(w.richText().requests.size(), 2000u);
    EXPECT_LE(lesson().ListText.size(), 32767u);
    EXPECT_EQ(lesson().ItemList[1999].LastLine, 2 * 1999);
    EXPECT_EQ(lesson().ItemList[1999].TextEnd + 5, static_cast<int32_t>(lesson().ListText.size()));
}

}  // namespace
}  // namespace termix
