// The "Client" section's defaults and bad values: labels, margins, recogniser, buttons, hot cursor.
#include "settings_fixture.h"

namespace termix {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

// load() expects LoadClientSection to return true, so each test that calls it also requires that
// its bad values, missing files or failing controls do not fail the section. The ASSERT inside
// load() leaves just that helper; the test body goes on after it.
class ClientTest : public SettingsTest {
protected:
    void load() { ASSERT_TRUE(tool->LoadClientSection(settings())); }
    const std::vector<fakes::FakeRose::Label>& labels() { return w.rose("rosBackground").labels; }
};

// With no keys at all the section still succeeds. Placement keeps its designed value, while the
// zero margins, the list switches, the fonts and the recogniser defaults are written anyway.
TEST_F(ClientTest, NoKeysKeepsTheDesignAndWritesTheFixedValues) {
    const auto& list = w.rivet("RivetList");
    const float left = list.Left();
    load();
    EXPECT_EQ(list.Left(), left);
    EXPECT_EQ(list.leftMargin, 0);
    EXPECT_EQ(list.topMargin, 0);
    EXPECT_TRUE(list.font);
    EXPECT_THAT(lines("RivetList"), Contains("RivetList.HiliteColor=0"));
    EXPECT_THAT(lines("RivetList"), Contains("RivetList.LinkSwitch2=1"));
    EXPECT_EQ(tool->SentenceFormat.FontName, u"Times New Roman");
    EXPECT_EQ(tool->SentenceFormat.FontSize, 11);
    EXPECT_EQ(tool->SentenceFormat.SeparatorFont, u"Times New Roman");
    EXPECT_EQ(tool->SentenceFormat.SeparatorFontSize, 11);
    // ElementsAre takes the complete list in this order, so an extra, missing or moved recogniser
    // write fails here.
    EXPECT_THAT(lines("SR"), ElementsAre("SR.RejectionThreshold=2", "SR.AbsoluteTimeout=30", "SR.RelativeTimeout=20",
                                         "SR.UtteranceTimeout=2", "SR.PartialPhraseTimeout=0.5",
                                         "SR.OutputFileLevel=-15"));
    // The fixture sets the folder to "/lesson/tool/", and the panel gets it without the last
    // character. The order matters too: the form is loaded, refreshed and then shown.
    EXPECT_THAT(lines("rosBackground"),
                ElementsAre("rosBackground.ScriptFolder=\"/lesson/tool\"", "rosBackground.LoadForm(\"Form1\")",
                            "rosBackground.Refresh()", "rosBackground.ShowForm(\"Form1\")"));
    EXPECT_THAT(labels(), IsEmpty());
    EXPECT_EQ(modTermix().PhraseListFile, u"");
    EXPECT_THAT(reports(), IsEmpty());
}

// label(1) has no caption, so reading stops at index 1 and label(2) is not reached. A gap in the
// numbering therefore hides the labels after it.
TEST_F(ClientTest, LabelSeriesEndsAtTheFirstEmptyCaption) {
    set(u"label(0).caption", u"'Lesson'");
    set(u"label(2).caption", u"'Never'");
    load();
    ASSERT_EQ(labels().size(), 1u);
    EXPECT_EQ(labels()[0].text, u"Lesson");
    // Without its other keys: 0, 0, font 1, size 8, plain, red.
    EXPECT_EQ(labels()[0].left, 0);
    EXPECT_EQ(labels()[0].top, 0);
    EXPECT_EQ(labels()[0].font, 1);
    EXPECT_EQ(labels()[0].fontSize, 8);
    EXPECT_FALSE(labels()[0].bold);
    EXPECT_FALSE(labels()[0].italic);
    // Red is the lowest byte of the colour, so pure red is 255.
    EXPECT_EQ(labels()[0].foreColor, 255);
}

// The caption of label(0) is good but its left is not a number. The label is dropped, label(1) is
// not tried, and no LabelFont line is logged. A label's numbers must therefore be converted before
// its first write to the panel.
TEST_F(ClientTest, FailingLabelEndsTheSeriesWithoutTouchingThePanel) {
    set(u"label(0).caption", u"'One'");
    set(u"label(0).left", u"abc");
    set(u"label(1).caption", u"'Two'");
    load();
    EXPECT_THAT(labels(), IsEmpty());
    EXPECT_THAT(lines("rosBackground"), Not(Contains(testing::StartsWith("rosBackground.LabelFont"))));
}

// The first and last characters go whatever they are, so "ab" becomes an empty text. That label
// still counts and the series goes on, because the end test looks at the configured caption and
// not at the shortened one.
TEST_F(ClientTest, LabelCaptionsLoseOneCharacterOnEachSide) {
    set(u"label(0).caption", u"ab");
    set(u"label(1).caption", u"\"Two words\"");
    set(u"label(1).fontname", u"WINGDINGS");
    set(u"label(1).forecolor", u"rgb(0,128,255)");
    set(u"label(2).caption", u"x");  // one character: fails and ends the series
    set(u"label(3).caption", u"'Never'");
    load();
    ASSERT_EQ(labels().size(), 2u);
    EXPECT_EQ(labels()[0].text, u"");
    EXPECT_EQ(labels()[1].text, u"Two words");
    // The font name is matched without regard to letter case; WINGDINGS is number 14 in the
    // panel's font table.
    EXPECT_EQ(labels()[1].font, 14);
    // rgb(0,128,255) is 0 + 128 * 256 + 255 * 65536 = 16744448.
    EXPECT_EQ(labels()[1].foreColor, 16744448);
}

// A true value sets the right margin to 17, while false writes nothing and leaves the designed
// margin, instead of setting it to 0.
TEST_F(ClientTest, ScrollBarMarginFollowsTheControlsAnswer) {
    set(u"rivetlist.hasvscrollbar", u"true");
    set(u"rivetsent.hasvscrollbar", u"false");
    // Taken before load(), so that the comparison is with the designed margin and not with one the
    // section has written.
    const int16_t designedSentMargin = w.rivet("rivetSent").rightMargin;
    load();
    EXPECT_EQ(w.rivet("RivetList").rightMargin, 17);
    EXPECT_EQ(w.rivet("rivetSent").rightMargin, designedSentMargin);
}

// Each margin of the sentence pane goes with its own placement key. Left 80 gives a left margin of
// 80 + 10 = 90, and without a top key the top margin stays as designed.
TEST_F(ClientTest, SentencePaneMarginsOnlyWithTheirPlacement) {
    const int16_t designedTop = w.rivet("rivetSent").topMargin;
    set(u"rivetsent.left", u"80");
    load();
    EXPECT_EQ(w.rivet("rivetSent").leftMargin, 90);
    EXPECT_EQ(w.rivet("rivetSent").topMargin, designedTop);
}

// "tall" is no number and ends the placement part for the list, yet the margins that follow must
// still be written.
TEST_F(ClientTest, FailedFirstHalfDoesNotStopTheSecond) {
    set(u"rivetlist.height", u"tall");
    // A value other than 0 is needed here: the 0 expected below then proves that the section wrote
    // the margin.
    w.rivet("RivetList").bottomMargin = 5;
    load();
    EXPECT_EQ(w.rivet("RivetList").bottomMargin, 0);
}

// "abc" is not a number and 99999999999 does not fit 32 bits. Neither property gets a line, not
// even with its default of 30 or 2, so a bad value differs from an absent key. The other four keys
// are absent and get their defaults.
TEST_F(ClientTest, BadRecogniserValueKeepsThePreviousOneAndWritesNoDefault) {
    set(u"sr.absolutetimeout", u"abc");
    set(u"sr.rejectionthreshold", u"99999999999");
    load();
    EXPECT_THAT(lines("SR"), ElementsAre("SR.RelativeTimeout=20", "SR.UtteranceTimeout=2",
                                         "SR.PartialPhraseTimeout=0.5", "SR.OutputFileLevel=-15"));
}

// An absent key clears the name left from an earlier run; keeping "old.txt" would carry one
// lesson's list into the next.
TEST_F(ClientTest, PhraseListFileIsAssignedOnEveryRun) {
    modTermix().PhraseListFile = u"old.txt";
    load();
    EXPECT_EQ(modTermix().PhraseListFile, u"");
}

// The definition text joins 109, the picture name, left and top with commas, and a negative place
// such as -4 passes unchanged. btnPrint has a tooltip and a state but no picture, so no line names
// it.
TEST_F(ClientTest, ButtonDefinitionCarriesPictureAndPlace) {
    set(u"btnplaylist1.picture", u"play.bmp");
    set(u"btnplaylist1.left", u"10");
    set(u"btnplaylist1.top", u"-4");
    set(u"btnPrint.tooltip", u"Print it");
    set(u"btnPrint.enabled", u"false");
    load();
    EXPECT_THAT(lines("rosBackground"), Contains("rosBackground.DefineButton(\"btnPlayList1\",\"109,play.bmp,10,-4\")"));
    // Without a picture the button's other keys are not read.
    EXPECT_THAT(lines("rosBackground"), Not(Contains(testing::HasSubstr("btnPrint"))));
}

// A rejected number and an absent key differ. btnplaylist2.left is "x", so the 25 read for
// btnplaylist1 is still in use; btnplaylist2.top is absent, so it becomes 0 and not 7. btnStopList
// has neither key and gets 0,0.
TEST_F(ClientTest, RejectedButtonNumberKeepsThePreviousButtons) {
    set(u"btnplaylist1.left", u"25");
    set(u"btnplaylist1.top", u"7");
    set(u"btnplaylist2.picture", u"p2.bmp");
    set(u"btnplaylist2.left", u"x");
    set(u"btnstoplist.picture", u"stop.bmp");
    load();
    EXPECT_THAT(lines("rosBackground"), Contains("rosBackground.DefineButton(\"btnPlayList2\",\"109,p2.bmp,25,0\")"));
    EXPECT_THAT(lines("rosBackground"), Contains("rosBackground.DefineButton(\"btnStopList\",\"109,stop.bmp,0,0\")"));
}

// The value goes through the switch conversion: "False" and "0" disable, and "yes", which cannot
// be converted, leaves the button enabled as "True" and "1" do.
TEST_F(ClientTest, OnlyAFalseEnabledValueDisablesAButton) {
    struct Case {
        const char16_t* value;
        bool disables;
    };
    for (const Case c : {Case{u"False", true}, Case{u"0", true}, Case{u"True", false}, Case{u"1", false},
                         Case{u"yes", false}}) {
        // Each value needs its own world and tool; otherwise a state line or setting from the case
        // before could decide this one.
        fakes::FakeWorld world;
        auto t = CTermix::create();
        world.quiet([&] {
            t->m_Manager = ComPtr<IToolManager>(&world.manager());
            t->m_MyForm->Load();
            modTermix().ToolFolder = u"/lesson/tool/";
        });
        world.clearLog();
        world.manager().setSetting(u"btntransoff.picture", u"off.bmp");
        world.manager().setSetting(u"btnTransOff.enabled", c.value);
        t->LoadClientSection(*world.manager().settings);
        // testing::Value turns the matcher into a bool, so one comparison serves both the cases
        // that disable and those that must not.
        const bool disabled =
            testing::Value(world.linesFor({"rosBackground"}),
                           Contains("rosBackground.SetButtonState(\"btnTransOff\",1,true)"));
        // A char16_t text cannot be streamed into a narrow message, so it is copied unit by unit
        // into a std::string; the values are plain ASCII, so nothing is lost.
        EXPECT_EQ(disabled, c.disables) << std::string(c.value, c.value + std::char_traits<char16_t>::length(c.value));
    }
}

// No such file was added to the toolkit. The report carries the configured name, HotCursor stays
// 0, and the speech panel still gets pointer 99 with a null icon.
TEST_F(ClientTest, MissingHotCursorIsReportedAndThePanelStillGetsThePointer) {
    set(u"hotcursor", u"hot.cur");
    load();
    EXPECT_THAT(reports(), ElementsAre(Report{5, u"hot.cur"}));
    EXPECT_EQ(modTermix().HotCursor, 0);
    EXPECT_THAT(lines("Sr_VisInterface"), Contains("Sr_VisInterface.MousePointer=99"));
    EXPECT_THAT(lines("Sr_VisInterface"), Contains("Sr_VisInterface.MouseIcon=null"));
}

// The missing file is reported but does not end the button's setup: its definition keeps the
// configured name, the absent top becomes 0, and the tooltip is set afterwards.
TEST_F(ClientTest, MissingButtonPictureIsReportedAndTheButtonStillDefined) {
    set(u"btnplaylist2.picture", u"play2.bmp");
    set(u"btnplaylist2.left", u"30");
    set(u"btnPlayList2.tooltip", u"Twice");
    load();
    EXPECT_THAT(reports(), ElementsAre(Report{5, u"play2.bmp"}));
    EXPECT_THAT(lines("rosBackground"), Contains("rosBackground.DefineButton(\"btnPlayList2\",\"109,play2.bmp,30,0\")"));
    EXPECT_THAT(lines("rosBackground"), Contains("rosBackground.SetButtonToolTip(\"btnPlayList2\",\"Twice\")"));
}

TEST_F(ClientTest, MissingTranslationPictureIsReported) {
    set(u"pictrans.picture", u"trans.bmp");
    load();
    EXPECT_THAT(reports(), ElementsAre(Report{5, u"trans.bmp"}));
}

// The same text "10" is handed on in two types: unchanged as a string to the background panel, and
// converted to a number, logged without quotes, for the speech panel.
TEST_F(ClientTest, ToolTipFontSizeIsTextForThePanelAndANumberForTheSpeechPanel) {
    set(u"ToolTipFontSize", u"10");
    set(u"srinterface.tooltipfontsize", u"10");
    load();
    EXPECT_EQ(w.rose("rosBackground").toolTipFontSize, u"10");
    EXPECT_THAT(lines("Sr_VisInterface"), Contains("Sr_VisInterface.ToolTipFontSize=10"));
}

// Compared with the run without keys, just the ScriptFolder line is gone; the form is still
// loaded, refreshed and shown.
TEST_F(ClientTest, EmptyToolFolderSkipsOnlyTheScriptFolder) {
    modTermix().ToolFolder = u"";
    load();
    EXPECT_THAT(lines("rosBackground"), ElementsAre("rosBackground.LoadForm(\"Form1\")", "rosBackground.Refresh()",
                                                    "rosBackground.ShowForm(\"Form1\")"));
}

// The list refuses its width, but the top that comes with it and the fixed values after it are
// still applied. A failure must stay within its own step.
TEST_F(ClientTest, FailingControlSkipsOnlyItsStep) {
    set(u"rivetlist.width", u"200");
    set(u"rivetlist.top", u"20");
    w.rivet("RivetList").failOn("Width");
    load();
    EXPECT_EQ(w.rivet("RivetList").Top(), 20);
    EXPECT_THAT(lines("RivetList"), Contains("RivetList.HiliteColor=0"));
}

TEST_F(ClientTest, ListBackgroundIsThePieceOfTheWindowPictureUnderIt) {
    w.quiet([&] {
        w.toolkit().attachGdi(&w.gdi());
        // Each pixel holds x * 1000 + y, so a pixel of the cut piece tells which place of the
        // window picture it came from.
        w.toolkit().addPictureFile(u"/lesson/tool/back.bmp", 366, 247,
                                   [](int32_t x, int32_t y) { return static_cast<uint32_t>(x * 1000 + y); });
        w.form().setPicture(w.toolkit().LoadPicture(u"/lesson/tool/back.bmp"));
    });
    load();
    const Picture& piece = w.rivet("RivetList").backPicture;
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->Width(), 96);
    EXPECT_EQ(piece->Height(), 27);
    // The piece's corner must be the picture's pixel at the list's own place, 70 across and 9
    // down: 70 * 1000 + 9 = 70009.
    EXPECT_EQ(w.gdi().pixel(piece->Handle(), 0, 0), 70u * 1000 + 9);
}

// The piece is cut down to the overlap. The picture is 100 x 20 and the list starts at 70, 9,
// which leaves 100 - 70 = 30 by 20 - 9 = 11 pixels. The sentence pane starts at 30, below the last
// row, and gets no picture at all.
TEST_F(ClientTest, APaneReachingBeyondTheWindowPictureGetsOnlyThePartItCovers) {
    w.quiet([&] {
        w.toolkit().attachGdi(&w.gdi());
        w.toolkit().addPictureFile(u"/lesson/tool/back.bmp", 100, 20,
                                   [](int32_t x, int32_t y) { return static_cast<uint32_t>(x * 1000 + y); });
        w.form().setPicture(w.toolkit().LoadPicture(u"/lesson/tool/back.bmp"));
    });
    set(u"rivetsent.top", u"30");  // wholly below the picture
    load();
    const Picture& piece = w.rivet("RivetList").backPicture;  // designed at 70, 9, 96 x 27
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->Width(), 30);
    EXPECT_EQ(piece->Height(), 11);
    // The last pixel of the piece, 29, 10, is the picture's last pixel: 70 + 29 = 99 and 9 + 10 =
    // 19.
    EXPECT_EQ(w.gdi().pixel(piece->Handle(), 29, 10), 99u * 1000 + 19);
    EXPECT_FALSE(w.rivet("rivetSent").backPicture);
}

}  // namespace
}  // namespace termix
