// AppendItemText: word and separator links, the culture tip and the failures it reports.
#include "lesson_fixture.h"

namespace termix {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// One text and what cutting it must give. links use the fixture's "start-end w|s item" form with
// both ends inclusive, so an end one below the start ("0--1") is an empty link. textEnd is the
// position of the trimmed text's last character, or -1 when nothing is left after trimming.
struct RunCase {
    std::u16string text;
    std::vector<std::string> links;
    int16_t textEnd;
    int32_t counterAfter;
};

class RunCutting : public LessonTest, public testing::WithParamInterface<RunCase> {};

// Counter and list text both start empty here, so the counter must equal the list length
// afterwards. Two line breaks (four characters) follow the text, which makes the counter textEnd +
// 5: 17 gives 22, and an empty text gives -1 + 5 = 4.
TEST_P(RunCutting, LinksTextEndAndCounter) {
    const RunCase& c = GetParam();
    int32_t counter = 0;
    int16_t item = 0;
    tool->AppendItemText(c.text, counter, item);
    EXPECT_EQ(links(), c.links);
    EXPECT_EQ(lesson().LinkCount, static_cast<int32_t>(c.links.size()));
    EXPECT_EQ(lesson().ItemList[0].TextEnd, c.textEnd);
    EXPECT_EQ(counter, c.counterAfter);
    EXPECT_EQ(static_cast<int32_t>(lesson().ListText.size()), counter);
    EXPECT_THAT(mgr(), IsEmpty());
}

// Neighbouring separators form one link: in "Good morning, sir!" the comma and space are 12-13.
// The closing "!" gets no link but still counts in TextEnd, 17. Apostrophe, hyphen, colon and full
// stop are not separators, so "l'homme-sûr:" is one word, 0-11, and "oui." keeps its stop, 13-16.
INSTANTIATE_TEST_SUITE_P(
    Texts, RunCutting,
    testing::Values(
        RunCase{u"Good morning, sir!", {"0-3 w 0", "4-4 s 0", "5-11 w 0", "12-13 s 0", "14-16 w 0"}, 17, 22},
        RunCase{u"a", {"0-0 w 0"}, 0, 5},
        RunCase{u"to be a", {"0-1 w 0", "2-2 s 0", "3-4 w 0", "5-5 s 0", "6-6 w 0"}, 6, 11},
        RunCase{u"well,, !?done", {"0-3 w 0", "4-8 s 0", "9-12 w 0"}, 12, 17},
        RunCase{u"tab\there", {"0-2 w 0", "3-3 s 0", "4-7 w 0"}, 7, 12},
        RunCase{u"l'homme-s\u00FBr: oui.", {"0-11 w 0", "12-12 s 0", "13-16 w 0"}, 16, 21},
        RunCase{u",hi", {"0--1 w 0", "0-0 s 0", "1-2 w 0"}, 2, 7},      // the empty word link first
        RunCase{u"?x y", {"0--1 w 0", "0-0 s 0", "1-1 w 0", "2-2 s 0", "3-3 w 0"}, 3, 8},
        RunCase{u"!", {"0--1 w 0"}, 0, 5},                              // one separator both starts and ends
        RunCase{u"Wait!!", {"0-3 w 0"}, 5, 10},                         // no link for the trailing run
        RunCase{u"  padded  ", {"0-5 w 0"}, 5, 10},
        RunCase{u"", {}, -1, 4},
        RunCase{u"   ", {}, -1, 4}));

// Link positions come from the counter passed in, not from the length of the list text, which is
// empty here while the counter is 100. The eight characters end at 107 and the line breaks take
// the counter to 112.
TEST_F(LessonTest, AppendingContinuesAtTheCounterWithTheItemIndex) {
    lesson().ItemList.resize(3);
    int32_t counter = 100;
    int16_t item = 2;
    tool->AppendItemText(u"Hi there", counter, item);
    EXPECT_THAT(links(), ElementsAre("100-101 w 2", "102-102 s 2", "103-107 w 2"));
    EXPECT_EQ(lesson().ItemList[2].TextEnd, 107);
    EXPECT_EQ(counter, 112);
    EXPECT_EQ(lesson().ListText, u"Hi there\r\n\r\n");  // the list text is only appended to
}

// The tip adds a space, the one-character symbol and "12" after TextEnd, then four line break
// characters. The next free position is therefore 4 + 1 + 1 + 1 + 2 + 4 = 13, nine past TextEnd.
// The tip itself gets no link.
TEST_F(LessonTest, CultureTipIsShownAfterTheSymbolAndCounted) {
    int32_t counter = 0;
    int16_t item = 0;
    tool->AppendItemText(u"Hello [CT12]", counter, item);
    const StudyItem& it = lesson().ItemList[0];
    EXPECT_EQ(it.CultureTip, u"12");
    EXPECT_EQ(it.TextEnd, 4);
    EXPECT_EQ(lesson().ListText, u"Hello \u202012\r\n\r\n");
    EXPECT_EQ(counter, it.TextEnd + 9);  // where the next item's text starts
    EXPECT_THAT(links(), ElementsAre("0-4 w 0"));
}

// The tip is what stands between the three marker characters and the closing bracket, untrimmed,
// so its leading space is kept in the item and in the list.
TEST_F(LessonTest, CultureTipMarkerInAnyCaseAndTextAfterItDropped) {
    int32_t counter = 0;
    int16_t item = 0;
    tool->AppendItemText(u"Tea, please [cT tea time] is hidden", counter, item);
    EXPECT_EQ(lesson().ItemList[0].CultureTip, u" tea time");
    EXPECT_EQ(lesson().ListText, u"Tea, please \u2020 tea time\r\n\r\n");
    EXPECT_THAT(linkTexts(), ElementsAre(u"Tea", u", ", u"please"));
}

// Whatever the symbol's length, every later link stays on its own characters.
TEST_F(LessonTest, CultureTipSymbolOfAnyLengthKeepsLaterLinksInPlace) {
    for (const std::u16string symbol : {u"", u"*", u"(CT)"}) {
        // The lesson state is shared and outlives a pass of the loop, so it is reset to give each
        // symbol an empty list and link table.
        resetModTermix();
        tool->CtSymbol = symbol;
        int32_t counter = 0;
        int16_t item = 0;
        tool->AppendItemText(u"One [CTa]", counter, item);
        lesson().ItemList.emplace_back();
        item = 1;
        // AppendItemText takes its positions from the counter and sets TextEnd; the start of the
        // item is set here by the caller, before the call.
        lesson().ItemList[1].TextStart = static_cast<int16_t>(counter);
        tool->AppendItemText(u"two words", counter, item);
        EXPECT_THAT(linkTexts(), ElementsAre(u"One", u"two", u" ", u"words")) << "symbol length " << symbol.size();
        EXPECT_EQ(lesson().ListText.substr(static_cast<std::size_t>(lesson().ItemList[1].TextStart), 3), u"two");
        EXPECT_EQ(counter, static_cast<int32_t>(lesson().ListText.size()));
    }
}

TEST_F(LessonTest, UnclosedCultureTipReportsAndAppendsNothing) {
    // Values other than the defaults, so that the checks below can tell an untouched item from one
    // that was cleared.
    lesson().ItemList[0].TextEnd = 7;
    lesson().ItemList[0].CultureTip = u"before";
    int32_t counter = 0;
    int16_t item = 0;
    tool->AppendItemText(u"Hello [CT12", counter, item);
    EXPECT_THAT(mgr(), ElementsAre("mgr ReportError(13,\"Invalid procedure call or argument\")"));
    EXPECT_EQ(counter, 0);
    EXPECT_EQ(lesson().ListText, u"");
    EXPECT_EQ(lesson().LinkCount, 0);
    EXPECT_EQ(lesson().ItemList[0].TextEnd, 7);
    EXPECT_EQ(lesson().ItemList[0].CultureTip, u"before");
}

// A run past the 16-bit range: the runs before it stay, the rest of the item is not appended.
TEST_F(LessonTest, RunBeyondThe16BitRangeReportsOverflow) {
    // The list is filled to 32760 so that "abc" (32760-32762) and the space (32763) still fit in
    // 16 bits, while "defghij" would end at 32770, past 32767. The counter stops at 32764, right
    // after the space, and matches the list length; TextEnd keeps its initial 0 because the item
    // was not finished.
    lesson().ListText.assign(32760, u'x');
    int32_t counter = 32760;
    int16_t item = 0;
    tool->AppendItemText(u"abc defghij", counter, item);
    EXPECT_THAT(mgr(), ElementsAre("mgr ReportError(13,\"Overflow\")"));
    EXPECT_THAT(links(), ElementsAre("32760-32762 w 0", "32763-32763 s 0"));
    EXPECT_EQ(counter, 32764);
    EXPECT_EQ(lesson().ListText.size(), 32764u);
    EXPECT_EQ(lesson().ItemList[0].TextEnd, 0);
}

}  // namespace
}  // namespace termix
