// Play lists: driven by the end of each playback, wrapping to the first item, stopping where they began.
#include "window_fixture.h"

namespace termix::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// A list moves on only when the recogniser reports the end of a playback, so these tests step it
// by raising that event.
class PlayListTest : public WindowTest {
protected:
    // Ends playbacks until the list stops (at most limit of them).
    void runToEnd(int limit = 50) {
        // finishPlayback raises the end event, whose handler starts the next playback, so one pass
        // is one step of the list. The limit keeps a list that does not stop from hanging the
        // test.
        for (int i = 0; i < limit && w.ListPlaying; ++i) sr().finishPlayback();
    }
};

TEST_F(PlayListTest, StartedOnTheLastItemPlaysItThenWrapsAndStopsOnIt) {
    started(3);
    w.CurrentItem = 2;
    list().lineOf = [](int32_t) { return 3; };  // the start of the text is line 3 of the control
    background().press(u"btnPlayList1");
    EXPECT_THAT(sr().played, ElementsAre(u"/audio/item2.wav"));  // nothing moves until the playback ends
    world.clearLog();

    runToEnd();

    EXPECT_THAT(world.linesFor({"RivetList", "lblTrans", "SR"}), ElementsAreArray<std::string>({
        "event SR.PlaybackFinished(0,0)",
        "SR.EngineStatus->0",  // no later playback runs: this end is the item heard
        "RivetList.ViewPosition=0",
        "RivetList.TopLine->3",
        "RivetList.ScrollLines(-3)",
        "RivetList.ClearHighlight()",
        "RivetList.HighlightRange(0,5)",
        R"(lblTrans.Caption="translation 0")",
        R"(SR.PlayFile("/audio/item0.wav"))",
        "event SR.PlaybackFinished(0,0)",
        "SR.EngineStatus->0",
        "RivetList.TopLine->0",
        "RivetList.ScrollLines(2)",
        "RivetList.ClearHighlight()",
        "RivetList.HighlightRange(10,15)",
        R"(lblTrans.Caption="translation 1")",
        R"(SR.PlayFile("/audio/item1.wav"))",
        "event SR.PlaybackFinished(0,0)",
        "SR.EngineStatus->0",
        "RivetList.TopLine->2",
        "RivetList.ScrollLines(2)",
        "RivetList.ClearHighlight()",
        "RivetList.HighlightRange(20,25)",
        R"(lblTrans.Caption="translation 2")",
        "SR.EngineStatus->0",
    }));
    EXPECT_THAT(sr().played, ElementsAre(u"/audio/item2.wav", u"/audio/item0.wav", u"/audio/item1.wav"));
    EXPECT_FALSE(w.ListPlaying);
    EXPECT_EQ(w.CurrentItem, 2);
    EXPECT_EQ(sentences().richText, "rtf2");
    EXPECT_EQ(background().button(u"btnPlayList1")->state, 0);
    EXPECT_EQ(background().button(u"btnStopList")->state, 1);
}

TEST_F(PlayListTest, ALineAboveTheTopNeedsNoScrolling) {
    started(2);
    list().topLine = 5;
    background().press(u"btnPlayList1");
    world.clearLog();
    sr().finishPlayback();
    EXPECT_THAT(world.linesFor({"RivetList"}), ElementsAre("RivetList.TopLine->5", "RivetList.ClearHighlight()",
                                                           "RivetList.HighlightRange(10,15)"));
}

// With a single item the wrap leads straight back to where the list began, so the repeats have to
// be counted before the list checks for its end.
TEST_F(PlayListTest, OneItemWithThreePlaysIsHeardThreeTimesAndStopsOnIt) {
    started(1);
    background().press(u"btnPlayList3");
    runToEnd();
    EXPECT_THAT(sr().played, ElementsAre(u"/audio/item0.wav", u"/audio/item0.wav", u"/audio/item0.wav"));
    EXPECT_FALSE(w.ListPlaying);
    EXPECT_EQ(w.CurrentItem, 0);
    EXPECT_EQ(sentences().richText, "rtf0");
}

TEST_F(PlayListTest, EveryItemIsPlayedAsOftenAsTheButtonSays) {
    started(2);
    background().press(u"btnPlayList2");
    runToEnd();
    EXPECT_THAT(sr().played,
                ElementsAre(u"/audio/item0.wav", u"/audio/item0.wav", u"/audio/item1.wav", u"/audio/item1.wav"));
    // Four ends for two items with two plays each: the second and the fourth move the item, and
    // the fourth brings it back to the start.
    EXPECT_EQ(w.CurrentItem, 0);
}

TEST_F(PlayListTest, TheEndOfTheCycleRearmsThePractice) {
    started(2);
    // Microphone off and recognition on is RecStatus 2. The end of the list has to return to that
    // state and activate the phrase of the item it stopped on.
    practising(false, true);
    background().press(u"btnPlayList1");
    world.clearLog();
    runToEnd();
    EXPECT_THAT(world.linesFor({"SR"}), ::testing::Contains(R"(SR.ActivatePhrase("phrase 0"))"));
    EXPECT_EQ(w.RecStatus, 2);
}

TEST_F(PlayListTest, StopListStopsOnlyARunningPlaybackAndRestoresTheButtons) {
    started(2);
    w.CurrentItem = 1;
    // StopList resets the button named here, so the name has to be set for a call made without a
    // press.
    w.ActiveListButton = u"btnPlayList2";
    for (bool playing : {false, true}) {
        sr().status = playing ? kEnginePlaying : 0;
        world.clearLog();
        w.StopList();
        // The status is asked in both passes, but StopPlay follows only on 32768. Sentences and
        // buttons are restored either way.
        std::vector<std::string> expected = {playing ? "SR.EngineStatus->32768" : "SR.EngineStatus->0"};
        if (playing) expected.push_back("SR.StopPlay()");
        expected.insert(expected.end(), {R"(rivetSent.RichText="rtf1")",
                                         R"(rosBackground.SetButtonState("btnPlayList2",0,true))",
                                         R"(rosBackground.SetButtonState("btnStopList",1,true))"});
        EXPECT_THAT(world.lines(), ElementsAreArray(expected));
        EXPECT_FALSE(w.ListPlaying);
    }
}

// A running list started anew with another count: the playback it cut short ends either while the
// restart runs or once the next playback began; neither end moves the list on.
struct RestartCase {
    const char16_t* running;
    // Has to agree with the digit in the name of the running button: the test uses it to work out
    // which item is current at the restart.
    int16_t runningPlays;
    const char16_t* pressed;
    int16_t newPlays;
    // Chooses when the end of the cut playback arrives: inside StopPlay, or after the new list has
    // begun its first playback.
    bool endsDuringRestart;
};

class PlayListRestartTest : public PlayListTest, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(PlayListRestartTest, EveryItemIsHeardTheNewNumberOfTimesFromTheCurrentOne) {
    const RestartCase& c = GetParam();
    started(3);
    // Lets the fake raise the end event from within StopPlay, while the press is still being
    // handled.
    sr().raiseOnStopPlay = c.endsDuringRestart;
    background().press(c.running);
    sr().finishPlayback();
    const int16_t current = w.CurrentItem;
    // One playback has ended. With one play per item that moves the list to item 1; with three,
    // item 0 still has two plays to come.
    EXPECT_EQ(current, c.runningPlays == 1 ? 1 : 0);
    sr().played.clear();

    background().press(c.pressed);
    // The late end of the old playback. If it were counted, the current item would be heard once
    // too seldom.
    if (!c.endsDuringRestart) sr().finishReplacedPlayback();
    runToEnd();

    // For one play changed to three, the list restarts on item 1, so items 1, 2 and 0 are expected
    // three times each, nine files in all.
    std::vector<std::u16string> expected;
    for (int step = 0; step < 3; ++step)
        for (int n = 0; n < c.newPlays; ++n)
            expected.push_back(u"/audio/item" + fromAscii(std::to_string((current + step) % 3)) + u".wav");
    EXPECT_THAT(sr().played, ElementsAreArray(expected));
    EXPECT_FALSE(w.ListPlaying);
    EXPECT_EQ(w.CurrentItem, current);
    // The button of the first list has to be released although another button was pressed after
    // it.
    EXPECT_EQ(background().button(c.running)->state, 0);
    EXPECT_EQ(background().button(u"btnStopList")->state, 1);
}

INSTANTIATE_TEST_SUITE_P(CountUpAndDown, PlayListRestartTest,
                         ::testing::Values(RestartCase{u"btnPlayList1", 1, u"btnPlayList3", 3, true},
                                           RestartCase{u"btnPlayList1", 1, u"btnPlayList3", 3, false},
                                           RestartCase{u"btnPlayList3", 3, u"btnPlayList1", 1, true},
                                           RestartCase{u"btnPlayList3", 3, u"btnPlayList2", 2, false}));

TEST_F(PlayListTest, PlaybackEndsOutsideAListDoNotMoveTheItem) {
    started(2);
    sr().finishPlayback();
    EXPECT_EQ(w.CurrentItem, 0);
    // The item's sound at the start went through the audio player, so the recogniser has played
    // nothing.
    EXPECT_TRUE(sr().played.empty());
}

}  // namespace
}  // namespace termix::testing
