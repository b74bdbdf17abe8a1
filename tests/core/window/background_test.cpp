// The background panel's buttons: play lists, stop, print, translation panel.
#include "window_fixture.h"

namespace termix::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::Not;

// Presses buttons on the fake background panel and compares the log of calls that follow, mostly
// line by line, because the order is part of the behaviour. A play list, the stop button and
// printing share the speech engine with recording and recognition, so each has to end what is
// running before it goes on. What they share is kept in w: whether a list plays, its button, the
// plays per item, the starting item and the current one. Printing afterwards brings practice back,
// while the translation buttons just switch their panel.
TEST_F(WindowTest, APlayListButtonStartsTheListAndTakesThePracticeDown) {
    started(2);
    practising(true, true);
    // Gives the panel a text to lose; the expected log has it written back to empty.
    world.quiet([&] { panel().srFeedbackText = u"Not Understood"; });

    background().press(u"btnPlayList2");

    // The window is disabled while practice is taken down and enabled again before the first file
    // plays. Recording stops before the phrase is deactivated, and PlayFile comes last, when the
    // engine is free.
    EXPECT_THAT(world.lines(), ElementsAreArray<std::string>({
        R"(event rosBackground.ButtonPress("btnPlayList2","1"))",
        "frmTermix.Enabled=false",
        "rivetSent.ClearText()",
        R"(rosBackground.SetButtonState("btnPlayList2",1,true))",
        R"(rosBackground.SetButtonState("btnStopList",0,true))",
        "SR.EngineStatus->4096",
        "SR.StopRecord(0)",
        "Sr_VisInterface.RecordState=1",
        "toolkit.DoEvents()",
        R"(SR.DeactivatePhrase("phrase 0"))",
        R"(Sr_VisInterface.SrFeedbackText="")",
        "toolkit.DoEvents()",
        "frmTermix.Enabled=true",
        R"(SR.PlayFile("/audio/item0.wav"))",
    }));
    EXPECT_TRUE(w.ListPlaying);
    EXPECT_EQ(w.ActiveListButton, u"btnPlayList2");
    // The second list button stands for two plays of each item, and PlayStart holds the item where
    // the cycle began.
    EXPECT_EQ(w.PlaysPerItem, 2);
    EXPECT_EQ(w.PlayStart, 0);
    EXPECT_EQ(sentences().richText, "");
}

TEST_F(WindowTest, AnotherPlayListButtonWhileAListRunsRestartsTheCycleWithTheNewCount) {
    started(3);
    background().press(u"btnPlayList1");
    // The first list button plays each item once, so a single finished playback moves on to item
    // 1.
    sr().finishPlayback();  // item 1 is playing now
    world.clearLog();

    background().press(u"btnPlayList3");

    // A list is already running, so there is no recording to stop and the sentences are not
    // cleared again. Playback of item 1 is broken off and started anew.
    EXPECT_THAT(world.lines(), ElementsAreArray<std::string>({
        R"(event rosBackground.ButtonPress("btnPlayList3","2"))",
        "frmTermix.Enabled=false",
        "SR.StopPlay()",
        R"(rosBackground.SetButtonState("btnPlayList1",0,true))",
        "toolkit.DoEvents()",
        "toolkit.DoEvents()",
        "frmTermix.Enabled=true",
        R"(SR.PlayFile("/audio/item1.wav"))",
    }));
    // The name still belongs to the button that began the list; the second press changes the count
    // and the start.
    EXPECT_EQ(w.ActiveListButton, u"btnPlayList1");
    EXPECT_EQ(background().button(u"btnPlayList3")->state, 0);
    EXPECT_EQ(background().button(u"btnStopList")->state, 0);
    // The cycle now counts from item 1, the one that was playing, and no longer from item 0.
    EXPECT_EQ(w.PlayStart, 1);

    // Drops the replay of item 1 that the press already started. The rest is then 2 + 3 + 3 = 8
    // files and not 9.
    sr().played.clear();
    // The limit of 20 keeps a list that fails to end from hanging the test.
    for (int i = 0; i < 20 && w.ListPlaying; ++i) sr().finishPlayback();
    // The restarted entry twice more, then items 2 and 0 three times each; the stop is on item 1.
    EXPECT_EQ(sr().played.size(), 8u);
    EXPECT_EQ(sr().played.front(), u"/audio/item1.wav");
    EXPECT_EQ(w.CurrentItem, 1);
}

TEST_F(WindowTest, StopButtonStopsOnTheItemReachedAndRestoresItsSentences) {
    started(3);
    background().press(u"btnPlayList1");
    sr().finishPlayback();
    world.clearLog();

    background().press(u"btnStopList");

    // The cursor call returns the previous shape, 1001, and the last line puts it back. The
    // sentences restored are "rtf1", those of the item reached and not of the item where the list
    // began.
    EXPECT_THAT(world.lines(), ElementsAreArray<std::string>({
        R"(event rosBackground.ButtonPress("btnStopList","3"))",
        "frmTermix.SetCursor(1002)->1001",
        "frmTermix.Enabled=false",
        "SR.EngineStatus->32768",
        "SR.StopPlay()",
        R"(rivetSent.RichText="rtf1")",
        R"(rosBackground.SetButtonState("btnPlayList1",0,true))",
        R"(rosBackground.SetButtonState("btnStopList",1,true))",
        "Sr_VisInterface.RecModeOn->false",
        "toolkit.DoEvents()",
        "frmTermix.Enabled=true",
        "frmTermix.SetCursor(1001)->1002",
    }));
    EXPECT_FALSE(w.ListPlaying);
    EXPECT_EQ(w.CurrentItem, 1);
}

TEST_F(WindowTest, PrintWhileRecordingStopsAndResumesInRecordingMode) {
    started(1);
    // Holds a letter outside ASCII and an empty line, to check the conversion and the line breaks
    // on the way to the printer.
    world.quiet([&] { list().setText(u"Straße\r\n\r\nword"); });
    practising(true, false);

    background().press(u"btnPrint");

    // Printing takes place between StopRecord and StartRecord, with the window disabled all the
    // while. The new recording gets the same mode argument, 0, as the interrupted one.
    EXPECT_THAT(world.lines(), ElementsAreArray<std::string>({
        R"(event rosBackground.ButtonPress("btnPrint","4"))",
        "frmTermix.SetCursor(1002)->1001",
        "frmTermix.Enabled=false",
        "SR.EngineStatus->4096",
        "SR.StopRecord(0)",
        "Sr_VisInterface.RecordState=1",
        "toolkit.DoEvents()",
        "frmTermix.hWnd->" + std::to_string(form().handle),
        "RivetList.Text->\"Straße\r\n\r\nword\"",
        "lib PrintDocString(" + std::to_string(form().handle) + ",\"Straße\r\n\r\nword\")",
        "SR.EngineStatus->0",
        R"(SR.StartRecord("/tmp/rec.wav",0)->true)",
        "Sr_VisInterface.RecordState=3",
        "toolkit.DoEvents()",
        "frmTermix.Enabled=true",
        "frmTermix.SetCursor(1001)->1002",
    }));
    ASSERT_EQ(world.print().printed.size(), 1u);
    // The sharp s takes two bytes in UTF-8, C3 and 9F. The literal is split because the following
    // e is a hexadecimal digit and would be read as part of the escape.
    EXPECT_EQ(world.print().printed[0].text, "Stra\xC3\x9F" "e\r\n\r\nword");
    EXPECT_EQ(w.RecStatus, 0);
}

TEST_F(WindowTest, PrintDuringAListStopsItAndRearmsInsteadOfResuming) {
    started(2);
    practising(true, true);
    // Starting the list has already taken the practice down and deactivated the phrase, so
    // printing can't simply resume it.
    background().press(u"btnPlayList1");
    world.clearLog();

    background().press(u"btnPrint");

    auto lines = world.linesFor({"SR", "PrintDocString", "rivetSent"});
    // Needed before the fixed indexes and the range that starts at begin() + 4.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "SR.EngineStatus->32768");
    EXPECT_EQ(lines[1], "SR.StopPlay()");
    EXPECT_EQ(lines[2], R"(rivetSent.RichText="rtf0")");
    EXPECT_THAT(lines[3], ::testing::StartsWith("lib PrintDocString("));
    // The phrase has to be activated again before recording starts in recognition mode, shown by
    // the 1 as the last argument.
    EXPECT_THAT(std::vector<std::string>(lines.begin() + 4, lines.end()),
                ElementsAre(R"(SR.ActivatePhrase("phrase 0"))", "SR.EngineStatus->0",
                            R"(SR.StartRecord("/tmp/rec.wav",1)->true)"));
    EXPECT_FALSE(w.ListPlaying);
    EXPECT_EQ(w.RecStatus, 1);
}

TEST_F(WindowTest, PrintInRecognitionWithTheMicrophoneOffResumesNothing) {
    started(1);
    practising(false, true);
    background().press(u"btnPrint");
    // With the microphone off there is nothing to stop before printing and nothing to start after
    // it, so the engine is not called.
    EXPECT_THAT(world.linesFor({"SR"}), ElementsAre());
    EXPECT_EQ(world.print().printed.size(), 1u);
    EXPECT_TRUE(windowUsable());
}

TEST_F(WindowTest, TranslationButtonsTakeTurns) {
    started(1);
    background().press(u"btnTransOff");
    background().press(u"btnTransOn");
    // The two directions mirror each other: hiding takes the label, the heading and then the
    // panel, and showing begins with the panel. Each press also sets the state of both buttons, so
    // that one is on while the other is off.
    EXPECT_THAT(world.linesFor({"rosBackground", "picTrans", "lblTrans", "lblTransHeading"}),
                ElementsAreArray<std::string>({
                    R"(event rosBackground.ButtonPress("btnTransOff","6"))",
                    R"(rosBackground.SetButtonState("btnTransOff",1,true))",
                    R"(rosBackground.SetButtonState("btnTransOn",0,true))",
                    "lblTrans.Visible=false",
                    "lblTransHeading.Visible=false",
                    "picTrans.Visible=false",
                    R"(event rosBackground.ButtonPress("btnTransOn","5"))",
                    R"(rosBackground.SetButtonState("btnTransOn",1,true))",
                    R"(rosBackground.SetButtonState("btnTransOff",0,true))",
                    "picTrans.Visible=true",
                    "lblTransHeading.Visible=true",
                    "lblTrans.Visible=true",
                }));
}

TEST_F(WindowTest, ButtonNamesDifferingInLetterCaseDoNothing) {
    started(1);
    for (const char16_t* name : {u"btnprint", u"BTNPLAYLIST1", u"btnStoplist", u"btnTransoff"}) {
        // The fake panel needs a button of that exact name before it can be pressed. The names are
        // compared with their letter case, so the window's handler matches none of these.
        world.quiet([&] { background().addButton(name); });
        world.clearLog();
        background().press(name);
        EXPECT_EQ(world.lines().size(), 1u) << toUtf8(name);  // the event alone
    }
    EXPECT_FALSE(w.ListPlaying);
    EXPECT_TRUE(world.print().printed.empty());
}

}  // namespace
}  // namespace termix::testing
