// The item list's links: pointing, selecting an item, the dictionary, and links the table lacks.
#include "window_fixture.h"

namespace termix::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The typical click: another item's word while recognising with the microphone on.
TEST_F(WindowTest, ClickOnAnotherItemShowsWindsDownPlaysAndRearms) {
    // Item n starts at position 10n in the list text. Its word is link 2n+1 and its separator link
    // 2n+2, so with three items link 3 is the word of item 1, at 10 to 14.
    started(3);
    practising(true, true);

    list().click(3);

    // The order matters: the old phrase is withdrawn before the item's sound, and the new one is
    // activated after it, so the recogniser does not listen while the sound plays. EngineStatus is
    // asked before both StopRecord and StartRecord: 4096 means recording, 0 idle. The highlight
    // runs to 15 because it takes in the separator as well as the word.
    EXPECT_THAT(world.lines(), ElementsAreArray<std::string>({
        R"(event RivetList.LinkClick(3,0,10,14,1))",
        R"(frmTermix.SetCursor(1002)->1001)",
        R"(frmTermix.Enabled=false)",
        R"(RivetList.ClearHighlight())",
        R"(RivetList.HighlightRange(10,15))",
        R"(rivetSent.RichText="rtf1")",
        R"(lblTrans.Caption="translation 1")",
        R"(SR.EngineStatus->4096)",
        R"(SR.StopRecord(0))",
        R"(Sr_VisInterface.RecordState=1)",
        R"(toolkit.DoEvents())",
        R"(SR.DeactivatePhrase("phrase 0"))",
        R"(mmAudio.DeviceType="waveaudio")",
        R"(mmAudio.FileName="/audio/item1.wav")",
        R"(mmAudio.Command="Close")",
        R"(mmAudio.Command="Open")",
        R"(mmAudio.Wait=true)",
        R"(mmAudio.Command="Play")",
        R"(mmAudio.Command="Close")",
        R"(Sr_VisInterface.RecModeOn->true)",
        R"(Sr_VisInterface.MicSwitchOn->true)",
        R"(Sr_VisInterface.SrModeOn->true)",
        R"(SR.ActivatePhrase("phrase 1"))",
        R"(SR.EngineStatus->0)",
        R"(SR.StartRecord("/tmp/rec.wav",1)->true)",
        R"(Sr_VisInterface.RecordState=3)",
        R"(toolkit.DoEvents())",
        R"(frmTermix.Enabled=true)",
        R"(frmTermix.SetCursor(1001)->1002)",
    }));
    EXPECT_EQ(w.CurrentItem, 1);
    EXPECT_EQ(w.LastClickedLink, 3);
    // Unchanged by the click: it is also the mode handed to StartRecord above.
    EXPECT_EQ(w.RecStatus, 1);
}

TEST_F(WindowTest, ClickOnTheCurrentItemReplaysWithoutTouchingTheDisplay) {
    started(2);
    list().click(2);  // the separator of item 0
    // The event itself is the one line logged, so highlight, sentences and translation were not
    // written again.
    EXPECT_THAT(world.linesFor({"RivetList", "rivetSent", "lblTrans"}),
                ElementsAre("event RivetList.LinkClick(2,0,5,5,1)"));
    // The first entry is the playback made by Start, the second the replay.
    EXPECT_THAT(world.player().played, ElementsAre(u"/audio/item0.wav", u"/audio/item0.wav"));
    EXPECT_EQ(w.LastClickedLink, 2);
}

// The status alone decides what is undone. 0 and 1 have a recording to stop, 1 and 2 have an
// active phrase to withdraw, and 3 has neither, so the engine is not even asked for its status.
TEST_F(WindowTest, WindDownOnClickFollowsRecStatus) {
    struct Case {
        int32_t recStatus;
        std::vector<std::string> sr;
    };
    const std::vector<Case> cases = {
        {0, {"SR.EngineStatus->4096", "SR.StopRecord(0)"}},
        {1, {"SR.EngineStatus->4096", "SR.StopRecord(0)", R"(SR.DeactivatePhrase("phrase 0"))"}},
        {2, {R"(SR.DeactivatePhrase("phrase 0"))"}},
        {3, {}},
    };
    started(2);
    for (const Case& c : cases) {
        // The click moves CurrentItem to 1. Without this reset the next pass would no longer
        // withdraw phrase 0, which the table expects.
        w.CurrentItem = 0;
        w.RecStatus = c.recStatus;
        // StopRecording acts only when the engine reports a recording, so the fake has to agree
        // with the status under test.
        sr().status = c.recStatus <= 1 ? kEngineRecording : 0;
        world.clearLog();
        list().click(3);  // the practice is off: nothing is re-armed after the wind-down
        EXPECT_THAT(world.linesFor({"SR"}), ElementsAreArray(c.sr)) << "RecStatus " << c.recStatus;
    }
}

TEST_F(WindowTest, ClickWhileAListRunsStopsItWithoutWindingThePracticeDown) {
    started(3);
    practising(true, true);
    background().press(u"btnPlayList1");
    world.clearLog();

    list().click(5);

    const auto srLines = world.linesFor({"SR"});
    // HasSubstr is case-sensitive: "Deactivate" finds DeactivatePhrase but not ActivatePhrase.
    EXPECT_THAT(srLines, ::testing::Not(::testing::Contains(::testing::HasSubstr("Deactivate"))));
    EXPECT_THAT(srLines, ::testing::Not(::testing::Contains(::testing::HasSubstr("StopRecord"))));
    EXPECT_THAT(srLines, ::testing::Contains("SR.StopPlay()"));
    EXPECT_FALSE(w.ListPlaying);
    EXPECT_EQ(w.CurrentItem, 2);
    // A list plays its items through the recogniser's PlayFile, a click through the audio player.
    // StopPlay above therefore ends the list's sound and leaves this one alone.
    EXPECT_EQ(world.player().played.back(), u"/audio/item2.wav");
    EXPECT_TRUE(windowUsable());
}

TEST_F(WindowTest, ButtonFourLooksUpWordsButNotSeparators) {
    started(2);
    // Link 3 is the word of item 1 and link 4 its separator, so two clicks give a single
    // dictionary event.
    list().click(3, 4);
    list().click(4, 4);
    EXPECT_THAT(raised, ElementsAre("DictionaryClicked(word1)"));
    EXPECT_EQ(w.CurrentItem, 0);
    // Still 0, the value before a first click: a look-up does not count as selecting a link.
    EXPECT_EQ(w.LastClickedLink, 0);
    EXPECT_THAT(world.player().played, ElementsAre(u"/audio/item0.wav"));  // only Start's
    EXPECT_TRUE(windowUsable());
}

TEST_F(WindowTest, ButtonFourWhileAListRunsStopsItWithoutRearming) {
    started(2);
    // Recognition on with the microphone off is a state in which the natural end of a list
    // activates the phrase again, so a re-arm here would show up in the log.
    practising(false, true);
    background().press(u"btnPlayList1");
    world.clearLog();
    list().click(1, 4);
    EXPECT_FALSE(w.ListPlaying);
    // The capital A matters: this pattern catches ActivatePhrase but passes over DeactivatePhrase.
    EXPECT_THAT(world.linesFor({"SR"}), ::testing::Not(::testing::Contains(::testing::HasSubstr("Activate"))));
    EXPECT_THAT(raised, ElementsAre("DictionaryClicked(word0)"));
}

// A link the table does not know selects nothing and reads nothing outside it.
TEST_F(WindowTest, ClickOnAnUnknownLinkIsIgnoredAndLeavesTheWindowUsable) {
    started(2);
    // Two items give links 1 to 4, so the ids lie just below the table, further below it, and just
    // past its end.
    for (int32_t id : {-1, 0, 5}) {
        for (int16_t button : {int16_t{1}, int16_t{4}}) {
            EXPECT_NO_THROW(list().raiseLinkClick(id, 0, 0, 3, button));
            EXPECT_TRUE(windowUsable());
        }
    }
    EXPECT_EQ(w.CurrentItem, 0);
    EXPECT_EQ(w.LastClickedLink, 0);
    EXPECT_THAT(raised, IsEmpty());
    EXPECT_THAT(world.linesFor({"mmAudio", "rivetSent", "lblTrans", "SR"}), IsEmpty());
}

TEST_F(WindowTest, EnterAndLeaveHighlightAndRestoreALinkUnderTheHotCursor) {
    modTermix().HotCursor = 77;
    started(2);
    list().enter(3);
    list().leave(3);
    // Entering marks the link alone, 10 to 14, while a click marks the item to 15. Leaving resets
    // the range first and then adds the link again with its id 3. The cursor found on entry, 1001,
    // is the one put back.
    EXPECT_THAT(world.lines(), ElementsAreArray<std::string>({
        "event RivetList.LinkEnter(3,0,10,14)",
        "RivetList.HighlightRange(10,14)",
        "frmTermix.GetCursor()->1001",
        "frmTermix.SetCursor(77)->1001",
        "event RivetList.LinkLeave(3,0,10,14)",
        "RivetList.ResetRange(10,14)",
        "RivetList.AddLink(10,14,1,3)",
        "frmTermix.SetCursor(1001)->77",
    }));
    // Leaving does not clear EnteredLink, so its value does not show that the pointer is still
    // over that link.
    EXPECT_EQ(w.EnteredLink, 3);
}

TEST_F(WindowTest, LeavingTheLastClickedLinkOrNoLinkOnlyRestoresTheCursor) {
    modTermix().HotCursor = 77;
    started(2);
    // The click highlights 10 to 15. Resetting 10 to 14 when the pointer leaves would wipe out
    // most of that mark, so the last clicked link is left alone.
    list().click(3);
    world.clearLog();
    list().leave(3);
    list().raiseLinkLeave(-1, 0, 0, 0);
    EXPECT_THAT(world.linesFor({"RivetList"}),
                ElementsAre("event RivetList.LinkLeave(3,0,10,14)", "event RivetList.LinkLeave(-1,0,0,0)"));
}

TEST_F(WindowTest, WithoutHotCursorThePointerNeverChangesOverLinks) {
    started(2);
    list().enter(1);
    list().leave(1);
    // Neither GetCursor nor SetCursor is called, so there is no saved cursor to restore on
    // leaving.
    EXPECT_THAT(world.linesFor({"frmTermix"}), IsEmpty());
}

}  // namespace
}  // namespace termix::testing
