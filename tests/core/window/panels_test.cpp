// The navigation and toolbar panels at run time, and the hot pointer over usable buttons.
#include "window_fixture.h"

namespace termix::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Gives both panels a button to press before the window is started. What is done inside quiet
// stays out of the log, so the tests can compare the whole log of a press.
class PanelsTest : public WindowTest {
protected:
    PanelsTest() {
        world.quiet([&] {
            world.rose("rosNav").addButton(u"Next");
            world.rose("rosToolbar").addButton(u"Help");
        });
    }
};

TEST_F(PanelsTest, NavigationWithThePracticeOffStillReleasesTheEngine) {
    started(2, true);
    // The file has to exist for Kill to succeed; the last check shows that it is gone.
    world.toolkit().addFile(kTemp);
    world.quiet([&] { panel().micSwitchOn = true; panel().srFeedbackText = u"Not Understood"; });

    world.rose("rosNav").press(u"Next");

    // With RecModeOn false the steps that stop the recording and withdraw the phrase are skipped.
    // SrAvailable alone decides about the engine, whose phrase list is unloaded before the
    // connection is closed.
    EXPECT_THAT(world.lines(), ElementsAreArray<std::string>({
        R"(event rosNav.ButtonPress("Next","0"))",
        "frmTermix.SetCursor(1002)->1001",
        "frmTermix.Enabled=false",
        "Sr_VisInterface.RecModeOn->false",
        "Sr_VisInterface.SrAvailable->true",
        "SR.UnloadPhraseList()",
        "SR.DisconnectEngine()",
        R"(toolkit.Kill("/tmp/rec.wav"))",
        "RivetList.ClearHighlight()",
        "RivetList.ViewPosition=0",
        "RivetList.TopLine->0",
        "RivetList.ScrollLines(0)",
    }));
    EXPECT_THAT(raised, ElementsAre("NavigationClicked(Next)"));
    EXPECT_FALSE(form().enabled);  // until the window is started again
    // The panel's switches and its text are reset only on the way out of a running practice, so
    // values set by hand survive here.
    EXPECT_TRUE(panel().micSwitchOn);
    EXPECT_EQ(panel().srFeedbackText, u"Not Understood");
    EXPECT_FALSE(world.toolkit().hasFile(kTemp));
}

TEST_F(PanelsTest, NavigationWhileRecognisingStopsTheListThenTheRecordingAndWithdrawsThePhrase) {
    started(2, true);
    practising(true, true);
    background().press(u"btnPlayList1");
    w.ResetRecStatus();  // listening again, as the learner may have switched it meanwhile
    world.clearLog();

    world.rose("rosNav").press(u"Next");

    // 36864 is 32768 for playing plus 4096 for recording. Stopping the list ends the playback
    // alone, so the second query still finds 4096 and the recording is stopped next. The phrase is
    // withdrawn while the list is loaded and the engine connected, as both go in the last two
    // steps.
    EXPECT_THAT(world.linesFor({"SR", "Sr_VisInterface"}), ElementsAreArray<std::string>({
        "SR.EngineStatus->36864",
        "SR.StopPlay()",
        "Sr_VisInterface.RecModeOn->true",
        "SR.EngineStatus->4096",
        "SR.StopRecord(0)",
        "Sr_VisInterface.SrModeOn->true",
        R"(SR.IsPhraseActive("phrase 0")->true)",
        R"(SR.DeactivatePhrase("phrase 0"))",
        "Sr_VisInterface.RecModeOn=false",
        "Sr_VisInterface.MicSwitchOn=false",
        R"(Sr_VisInterface.SrFeedbackText="")",
        "Sr_VisInterface.RecordState=1",
        "Sr_VisInterface.PlayBackEnabled=false",
        "Sr_VisInterface.SrAvailable->true",
        "SR.UnloadPhraseList()",
        "SR.DisconnectEngine()",
    }));
    EXPECT_FALSE(w.ListPlaying);
    // Start sets RecStatus to 3 in any case, so a value left over from this run does no harm to
    // the next one.
    EXPECT_EQ(w.RecStatus, 1);  // left as it was
    EXPECT_THAT(raised, ElementsAre("NavigationClicked(Next)"));
}

TEST_F(PanelsTest, NavigationWithTheEngineNeverConnectedSkipsAllSpeechSteps) {
    lesson(2);
    // The refused connection is what separates this test from the others. Start still completes,
    // and the press then makes no call to the recogniser and does not read the panel.
    sr().connectResult = false;
    world.quiet([&] { w.Start(); });
    // Log and events of the start are dropped, so the checks below see the press alone.
    world.clearLog();
    raised.clear();
    world.toolkit().addFile(kTemp);

    world.rose("rosNav").press(u"Next");

    EXPECT_THAT(world.linesFor({"SR", "Sr_VisInterface"}), IsEmpty());
    EXPECT_THAT(world.toolkit().killed, ElementsAre(kTemp));
    EXPECT_THAT(raised, ElementsAre("NavigationClicked(Next)"));
}

TEST_F(PanelsTest, NavigationWithoutARecordingFileGoesOn) {
    started(1);
    world.rose("rosNav").press(u"Next");  // Kill fails with "File not found"
    EXPECT_THAT(world.linesFor({"toolkit"}), ElementsAre(R"(toolkit.Kill("/tmp/rec.wav"))"));
    EXPECT_THAT(raised, ElementsAre("NavigationClicked(Next)"));

    // After clear() there is no path to delete, and Kill is not called at all, rather than called
    // and its failure ignored.
    modTermix().TempWaveFile.clear();
    world.clearLog();
    world.rose("rosNav").press(u"Next");
    EXPECT_THAT(world.linesFor({"toolkit"}), IsEmpty());
    // One event from each of the two presses.
    EXPECT_EQ(raised.size(), 2u);
}

TEST_F(PanelsTest, ARecordingFileThatCannotBeDeletedEndsThePressQuietly) {
    started(1);
    world.toolkit().addFile(kTemp);
    // Unlike a missing file, this failure ends the handler at the Kill step. The list is not
    // scrolled back and NavigationClicked is not raised, yet nothing is thrown to the caller.
    world.toolkit().failKill(kTemp, Failure(75));
    EXPECT_NO_THROW(world.rose("rosNav").press(u"Next"));
    EXPECT_THAT(raised, IsEmpty());
    EXPECT_THAT(world.linesFor({"RivetList"}), IsEmpty());
    EXPECT_FALSE(form().enabled);
}

TEST_F(PanelsTest, ToolbarPressStopsTheListAndKeepsListening) {
    started(2);
    practising(true, false);
    background().press(u"btnPlayList1");
    // Makes the engine record while the list plays, which gives the status 36864 in the log.
    w.StartRecording(0);
    world.clearLog();

    world.rose("rosToolbar").press(u"Help");

    // StopList ends the playback and restores sentences and buttons. No StopRecord follows and the
    // form is not disabled, unlike on a navigation press.
    EXPECT_THAT(world.lines(), ElementsAreArray<std::string>({
        R"(event rosToolbar.ButtonPress("Help","0"))",
        "SR.EngineStatus->36864",
        "SR.StopPlay()",
        R"(rivetSent.RichText="rtf0")",
        R"(rosBackground.SetButtonState("btnPlayList1",0,true))",
        R"(rosBackground.SetButtonState("btnStopList",1,true))",
        "toolkit.setScreenMousePointer(0,null)",
    }));
    EXPECT_THAT(raised, ElementsAre("ToolbarClicked(Help)"));
    EXPECT_TRUE(sr().recording());
}

TEST_F(PanelsTest, FocusShowsTheHotPointerOnlyOverButtonsNotDisabled) {
    started(1);
    auto icon = std::make_shared<fakes::FakePicture>(32, 32, 1, int16_t{3});
    form().mouseIcon = icon;
    for (const char* name : {"rosNav", "rosToolbar", "rosBackground"}) {
        fakes::FakeRose& panelOf = world.rose(name);
        for (int16_t state : {int16_t{0}, int16_t{1}, int16_t{2}}) {
            // A fresh button for each state, removed again below, so that focus finds just one
            // button of this name.
            world.quiet([&] { panelOf.addButton(u"probe", state); });
            world.toolkit().screenPointer = vbDefault;
            world.toolkit().screenIcon = nullptr;
            panelOf.focus(u"probe");
            // State 1 is the disabled one; 0 and 2 both count as usable.
            const bool hot = state != 1;
            EXPECT_EQ(world.toolkit().screenPointer, hot ? vbCustom : vbDefault) << name << " state " << state;
            EXPECT_EQ(world.toolkit().screenIcon, hot ? Picture(icon) : nullptr) << name;
            // Leaving the button has to restore pointer and icon in all three states, including
            // the one where focus changed nothing.
            panelOf.unfocus(u"probe");
            EXPECT_EQ(world.toolkit().screenPointer, vbDefault) << name;
            EXPECT_EQ(world.toolkit().screenIcon, nullptr) << name;
            world.quiet([&] { panelOf.buttons.pop_back(); });
        }
    }
}

}  // namespace
}  // namespace termix::testing
