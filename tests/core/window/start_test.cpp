// Starting the window: recogniser and panel prepared, cursors loaded, item 0 shown and heard.
#include "window_fixture.h"

namespace termix::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Builds a lesson over the fake world, sets up what Start() will meet, calls it, then checks the
// call log, the window's fields, the raised events or the state of the doubles. lesson() comes
// first because it fills the items and adds their audio files. The cases are a full run, an engine
// that refuses to connect, a phrase list that fails to load and no phrase list at all. In both
// failing cases the error arrives as an event and the form still ends up enabled.
TEST_F(WindowTest, StartPreparesSpeechThenShowsAndPlaysTheFirstItem) {
    lesson(2);
    modTermixState& mod = modTermix();
    mod.SrLanguage = u"en-US";
    mod.SrMode = true;
    mod.PhraseListFile = u"phrases.txt";
    world.toolkit().addFile(u"/speech/phrases.txt");
    // These four fields get values that differ from the expected ones, so the checks after Start()
    // prove a reset and not a leftover. lesson(2) makes CurrentItem 1 a real item.
    w.RecStatus = 0;
    w.RestartPending = true;
    w.ListPlaying = true;
    w.CurrentItem = 1;

    w.Start();

    // The matcher compares the whole log in order, so an extra, absent or swapped call fails the
    // test. HighlightRange(0,5) is item 0's range, 10*0 to 10*0+5.
    EXPECT_THAT(world.lines(), ElementsAreArray<std::string>({
        R"(SR.ConnectEngine("en-US",1)->true)",
        R"(frmTermix.Picture->null)",
        R"(Sr_VisInterface.InitInterface("/interface",null,true))",
        R"(Sr_VisInterface.SrAvailable=true)",
        R"(Sr_VisInterface.SrModeOn=true)",
        R"(Sr_VisInterface.SrFeedbackShown=true)",
        R"(Sr_VisInterface.SrFeedbackText="")",
        R"(Sr_VisInterface.PlayBackEnabled=false)",
        R"(SR.LoadPhraseList("/speech/phrases.txt")->true)",
        R"(frmTermix.LoadCursorA(0,32512)->1001)",
        R"(frmTermix.LoadCursorA(0,32514)->1002)",
        R"(frmTermix.Visible=true)",
        R"(toolkit.DoEvents())",
        R"(lblTrans.Caption="translation 0")",
        R"(RivetList.HighlightRange(0,5))",
        R"(rivetSent.ClearText())",
        R"(rivetSent.RichText="rtf0")",
        R"(mmAudio.DeviceType="waveaudio")",
        R"(mmAudio.FileName="/audio/item0.wav")",
        R"(mmAudio.Command="Close")",
        R"(mmAudio.Command="Open")",
        R"(mmAudio.Wait=true)",
        R"(mmAudio.Command="Play")",
        R"(mmAudio.Command="Close")",
        R"(frmTermix.Enabled=true)",
        R"(frmTermix.SetCursor(1001)->1001)",
    }));
    EXPECT_EQ(w.RecStatus, 3);
    EXPECT_FALSE(w.RestartPending);
    EXPECT_FALSE(w.ListPlaying);
    EXPECT_TRUE(w.SrConnected);
    EXPECT_EQ(w.CurrentItem, 0);
    EXPECT_EQ(w.NormalCursor, kArrow);
    EXPECT_EQ(w.BusyCursor, kWait);
    EXPECT_THAT(world.player().played, ElementsAre(u"/audio/item0.wav"));
    EXPECT_TRUE(raised.empty());
}

TEST_F(WindowTest, StartWithoutEngineHidesThePanelAndStillPresentsTheItem) {
    lesson(1);
    sr().connectResult = false;

    w.Start();

    EXPECT_THAT(raised, ElementsAre("NotifyError(12,Could not connect to SR engine)"));
    EXPECT_FALSE(w.SrConnected);
    // The hidden panel is also never initialised, hence initCount 0.
    EXPECT_FALSE(panel().visible);
    EXPECT_EQ(panel().initCount, 0);
    EXPECT_THAT(world.player().played, ElementsAre(u"/audio/item0.wav"));
    EXPECT_TRUE(form().enabled);
    EXPECT_TRUE(form().visible);
}

TEST_F(WindowTest, StartWithAPhraseListThatFailsWithdrawsRecognition) {
    lesson(1);
    modTermix().SrMode = true;
    modTermix().PhraseListFile = u"missing.txt";

    w.Start();

    // The event carries the bare name from PhraseListFile, without the speech folder.
    EXPECT_THAT(raised, ElementsAre("NotifyError(5,missing.txt)"));
    EXPECT_FALSE(panel().srAvailable);
    EXPECT_FALSE(panel().srModeOn);
    EXPECT_TRUE(panel().visible);
    EXPECT_TRUE(form().enabled);
}

TEST_F(WindowTest, StartWithoutPhraseListNeverLoadsOne) {
    lesson(1);
    modTermix().SrMode = true;
    w.Start();
    // ElementsAre with one matcher demands exactly one SR line, so a LoadPhraseList call would
    // fail here.
    EXPECT_THAT(world.linesFor({"SR"}), ElementsAre(R"(SR.ConnectEngine("",1)->true)"));
    EXPECT_TRUE(panel().srModeOn);
}

}  // namespace
}  // namespace termix::testing
