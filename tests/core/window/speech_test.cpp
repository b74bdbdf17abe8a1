// Speech practice: the RecStatus moves, recording and its events, judging results, the panel's switches.
#include "window_fixture.h"

namespace termix::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

class SpeechTest : public WindowTest {
protected:
    // RecStatus and the panel as given, recording while the status says the microphone is on.
    void state(int32_t recStatus, bool mic, bool srOn, bool srMode = true, bool practice = true) {
        w.RecStatus = recStatus;
        modTermix().SrMode = srMode;
        panel().recModeOn = practice;
        panel().micSwitchOn = mic;
        panel().srModeOn = srOn;
        // RecStatus 0 and 1 are the two listening states, so the fake engine has to report a
        // recording for them. Otherwise a stop would find nothing to do and the check on
        // recording() would mean little.
        sr().status = (recStatus == 0 || recStatus == 1) ? kEngineRecording : 0;
        world.clearLog();
    }
};

// RecStatus joins two switches: 0 is the microphone alone, 1 microphone and recognition, 2
// recognition alone, 3 neither. The rows set a state, pull one trigger and compare the new value.
TEST_F(SpeechTest, RecStatusMovesAsTheSwitchesSay) {
    enum Trigger { Start, MicOn, MicOff, SrOn, SrOff, PracticeOn, PracticeOff, Reset };
    struct Row {
        const char* name;
        Trigger trigger;
        int32_t from;
        // The panel's switches before the trigger, and SrMode; the trigger itself then changes its
        // own switch.
        bool mic, srOn, srMode;
        int32_t to;
    };
    // Switching the microphone on gives 1 only from 2 and otherwise 0, even from 1. Reset reads
    // the switches instead and ignores the old value, except that with both off it leaves
    // RecStatus as it was, so the last row stays at 1.
    const std::vector<Row> rows = {
        {"start", Start, 1, true, true, true, 3},
        {"microphone on from 3", MicOn, 3, false, false, true, 0},
        {"microphone on from 2", MicOn, 2, false, true, true, 1},
        {"microphone on from 0", MicOn, 0, true, false, true, 0},
        {"microphone on from 1", MicOn, 1, true, true, true, 0},
        {"microphone off, recognition on", MicOff, 1, true, true, true, 2},
        {"microphone off, recognition off", MicOff, 0, true, false, true, 3},
        {"recognition on, microphone on", SrOn, 0, true, false, true, 1},
        {"recognition on, microphone off", SrOn, 3, false, false, true, 2},
        {"recognition off, microphone on", SrOff, 1, true, true, true, 0},
        {"recognition off, microphone off", SrOff, 2, false, true, true, 3},
        {"practice on with SrMode", PracticeOn, 3, false, false, true, 2},
        {"practice on without SrMode", PracticeOn, 0, true, false, false, 0},
        {"practice off", PracticeOff, 1, true, true, true, 3},
        {"reset, both on", Reset, 3, true, true, true, 1},
        {"reset, microphone on", Reset, 3, true, false, true, 0},
        {"reset, recognition on", Reset, 0, false, true, true, 2},
        {"reset, both off", Reset, 1, false, false, true, 1},
    };
    started(2);
    for (const Row& r : rows) {
        // The practice is already on for every trigger but the one that switches it on.
        state(r.from, r.mic, r.srOn, r.srMode, r.trigger != PracticeOn);
        switch (r.trigger) {
        case Start: w.Start(); break;
        case MicOn: panel().learnerMic(true); break;
        case MicOff: panel().learnerMic(false); break;
        case SrOn: panel().learnerRecognition(true); break;
        case SrOff: panel().learnerRecognition(false); break;
        case PracticeOn: panel().learnerPractice(true); break;
        case PracticeOff: panel().learnerPractice(false); break;
        case Reset: w.ResetRecStatus(); break;
        }
        EXPECT_EQ(w.RecStatus, r.to) << r.name;
        // The switches' handlers also leave the recording in step with the new state.
        if (r.trigger != Start && r.trigger != Reset) {
            EXPECT_EQ(sr().recording(), r.to == 0 || r.to == 1) << r.name;
            EXPECT_TRUE(form().enabled) << r.name;
        }
    }
}

TEST_F(SpeechTest, StartAndStopRecordingOnlyActOnAChange) {
    started(1);
    state(0, true, false);
    w.StartRecording(0);
    sr().status = 0;
    w.StopRecording();
    // Both calls ask the engine first. Starting while it reports 4096 and stopping while it
    // reports 0 end there, so a double start or stop is harmless.
    EXPECT_THAT(world.lines(), ElementsAre("SR.EngineStatus->4096", "SR.EngineStatus->0"));

    sr().startRecordResult = false;
    world.clearLog();
    w.StartRecording(1);
    // When StartRecord returns false, RecordState=3 is not set, so the panel does not show
    // listening that never began.
    EXPECT_THAT(world.lines(), ElementsAre("SR.EngineStatus->0", R"(SR.StartRecord("/tmp/rec.wav",1)->false)"));
}

TEST_F(SpeechTest, AnUtteranceInRecordingModeEnablesPlaybackAndListensAgain) {
    started(1);
    practising(true, false);
    // The window is disabled as soon as speech begins, and the following event has to enable it
    // again.
    sr().speechStarted();
    EXPECT_FALSE(form().enabled);
    EXPECT_EQ(panel().recordState, 4);
    world.clearLog();

    sr().recordingFinished(0);

    // With recognition off there is no result to wait for, so the take can be played back at once
    // and the window is enabled before the next recording starts. RecordState becomes 3 only after
    // StartRecord has returned true.
    EXPECT_THAT(world.lines(), ElementsAreArray<std::string>({
        "event SR.RecordingFinished(0,0)",
        "Sr_VisInterface.RecordState=2",
        "toolkit.DoEvents()",
        "Sr_VisInterface.ResetLevel()",
        "Sr_VisInterface.SrModeOn->false",
        "Sr_VisInterface.PlayBackEnabled=true",
        "toolkit.DoEvents()",
        "frmTermix.Enabled=true",
        "frmTermix.SetCursor(1001)->1002",
        "SR.EngineStatus->0",
        R"(SR.StartRecord("/tmp/rec.wav",0)->true)",
        "Sr_VisInterface.RecordState=3",
    }));
}

TEST_F(SpeechTest, AnUtteranceInRecognitionModeIsJudgedAndTheSoundsEndEnablesTheWindow) {
    started(1);
    practising(true, true);
    sr().speechStarted();
    // A kept take is not the end in this mode: the window stays disabled until the result has come
    // and its sound has ended.
    sr().recordingFinished(0);
    EXPECT_FALSE(form().enabled);
    world.clearLog();

    sr().recognitionResult(1, u"phrase 0");
    // The result handler enables playback but neither enables the window nor listens again.
    // Listening during the feedback sound would record the sound itself.
    EXPECT_THAT(world.lines(), ElementsAre(R"(event SR.RecognitionResult(1,"phrase 0"))",
                                           R"(SR.PlayFile("/audio/right.wav"))",
                                           "Sr_VisInterface.PlayBackEnabled=true"));
    EXPECT_FALSE(form().enabled);
    world.clearLog();

    sr().finishPlayback();
    // The end of the sound does what the result left open. Here the recording starts before the
    // window is enabled, the reverse of the order in plain recording.
    EXPECT_THAT(world.lines(), ElementsAreArray<std::string>({
        "event SR.PlaybackFinished(0,0)",
        "Sr_VisInterface.ResetLevel()",
        "Sr_VisInterface.MicSwitchOn->true",
        "SR.EngineStatus->0",
        R"(SR.StartRecord("/tmp/rec.wav",1)->true)",
        "Sr_VisInterface.RecordState=3",
        "toolkit.DoEvents()",
        "frmTermix.Enabled=true",
        "frmTermix.SetCursor(1001)->1002",
    }));
}

TEST_F(SpeechTest, ResultsOtherThanTheExactPhraseWithStatusOneAreWrong) {
    struct Case {
        int32_t status;
        const char16_t* phrase;
        bool right;
    };
    started(1);
    // Near misses around one correct result: another case, a trailing space, and the right words
    // with status 0 or 2. The comparison is exact and is not trimmed or folded.
    for (const Case& c : std::vector<Case>{{1, u"phrase 0", true},
                                           {1, u"Phrase 0", false},
                                           {1, u"phrase 0 ", false},
                                           {0, u"phrase 0", false},
                                           {2, u"phrase 0", false}}) {
        state(1, true, true);
        // A marker: a right answer has to leave it alone, and a wrong one replaces it.
        panel().srFeedbackText = u"before";
        sr().played.clear();
        sr().recognitionResult(c.status, c.phrase);
        EXPECT_THAT(sr().played, ElementsAre(c.right ? u"/audio/right.wav" : u"/audio/wrong.wav"))
            << toUtf8(c.phrase) << c.status;
        EXPECT_EQ(panel().srFeedbackText, c.right ? u"before" : u"Not Understood") << toUtf8(c.phrase);
        // The take can be played back whether it was judged right or wrong.
        EXPECT_TRUE(panel().playBackEnabled);
    }
}

TEST_F(SpeechTest, NothingKeptInRecordingModeListensAgainAtOnce) {
    started(1);
    state(0, true, false);
    // The value 3 reports a take that was not kept. The engine has already stopped by the time the
    // event arrives, so the status is 0 and the restart goes through.
    sr().recordingFinished(3);
    EXPECT_THAT(world.lines(), ElementsAre("event SR.RecordingFinished(0,3)", "SR.EngineStatus->0",
                                           R"(SR.StartRecord("/tmp/rec.wav",0)->true)",
                                           "Sr_VisInterface.RecordState=3"));
    // There is no result to come in this mode, so nothing has to be put off.
    EXPECT_FALSE(w.RestartPending);
}

TEST_F(SpeechTest, ATakeThatCouldNotBeWrittenIsReportedShownAndListeningGoesOn) {
    started(1);
    state(0, true, false);
    raised.clear();
    panel().srFeedbackText = u"";
    // The second argument tells a take that could not be written from one with nothing in it. Just
    // this case raises the error event and puts a text on the panel.
    sr().recordingFinished(3, kTakeNotWritten);
    EXPECT_THAT(raised, ElementsAre("NotifyError(75,/tmp/rec.wav)"));
    EXPECT_EQ(panel().srFeedbackText, u"Recording not saved");
    EXPECT_TRUE(sr().recording());  // as with any take not kept, listening starts again
}

TEST_F(SpeechTest, NothingKeptInRecognitionModeTurnsTheNextResultIntoARestart) {
    started(1);
    state(1, true, true);
    panel().srFeedbackText = u"";
    // A result is still due for this take. Restarting at once would let that result be judged
    // against the new recording, so the handler only sets RestartPending.
    sr().recordingFinished(3);
    EXPECT_TRUE(w.RestartPending);
    EXPECT_THAT(world.linesFor({"SR", "Sr_VisInterface"}), ElementsAre("event SR.RecordingFinished(0,3)"));

    // The phrase and the status would count as right, yet the result is used up by the pending
    // restart: no sound, no text, and recording resumes in mode 1.
    sr().recognitionResult(1, u"phrase 0");
    EXPECT_FALSE(w.RestartPending);
    EXPECT_TRUE(sr().played.empty());
    EXPECT_EQ(panel().srFeedbackText, u"");
    EXPECT_TRUE(sr().recording());
    EXPECT_EQ(sr().recordMode, 1);
}

// speechStarted has disabled the window, and without a kept take no judging or sound follows that
// would enable it, so recordingFinished has to do it in both listening states.
TEST_F(SpeechTest, NothingKeptAfterSpeechStartedGivesTheWindowBack) {
    for (const int32_t recStatus : {0, 1}) {
        started(1);
        state(recStatus, true, recStatus == 1);
        sr().speechStarted();
        EXPECT_FALSE(form().enabled);
        sr().recordingFinished(3);
        EXPECT_TRUE(windowUsable()) << recStatus;
    }
}

TEST_F(SpeechTest, AudioLevelReachesTheMeter) {
    started(1);
    sr().audioLevel(42);
    EXPECT_THAT(panel().levels, ElementsAre(42.0f));
}

TEST_F(SpeechTest, PlaybackOfTheRecordingStopsListeningAndKeepsTheWindowBusyUntilItEnds) {
    started(1);
    state(0, true, false);
    // Playback is switched on by hand because no take was made in this test.
    panel().playBackEnabled = true;
    panel().learnerPlayback();
    EXPECT_THAT(sr().played, ElementsAre(kTemp));
    // The file being played is also the one recordings are written to, so listening has to stop
    // before the playback starts.
    EXPECT_FALSE(sr().recording());
    EXPECT_FALSE(form().enabled);
    EXPECT_EQ(world.cursors().current, kWait);
    sr().finishPlayback();
    EXPECT_TRUE(windowUsable());
    // The end of the playback both enables the window and listens again, as RecStatus is still 0.
    EXPECT_TRUE(sr().recording());
}

TEST_F(SpeechTest, PlaybackDuringAListStopsItAndActivatesThePhraseInRecognitionMode) {
    started(2);
    // The microphone is off, so the phrase is the one thing to arm again once the list has been
    // stopped.
    practising(false, true);
    background().press(u"btnPlayList1");
    world.clearLog();
    panel().playBackEnabled = true;
    panel().learnerPlayback();
    EXPECT_FALSE(w.ListPlaying);
    EXPECT_THAT(world.linesFor({"SR"}), Contains(R"(SR.ActivatePhrase("phrase 0"))"));
}

TEST_F(SpeechTest, RecognitionOffWhileAListRanDoesNotWithdrawThePhrase) {
    started(2);
    practising(false, true);
    background().press(u"btnPlayList1");
    world.clearLog();
    panel().learnerRecognition(false);
    EXPECT_FALSE(w.ListPlaying);
    // While a list runs the phrase is not active, so there is nothing to withdraw; the status
    // still has to move to 3.
    EXPECT_THAT(world.linesFor({"SR"}), Not(Contains(HasSubstr("DeactivatePhrase"))));
    EXPECT_EQ(w.RecStatus, 3);
}

TEST_F(SpeechTest, PracticeOnWithoutSrModeLeavesRecStatusAndActivatesNothing) {
    started(1);
    // With SrMode off, switching the practice on has no recognition to prepare. RecStatus 3 and an
    // idle engine have to stay as they are.
    state(3, false, false, false, false);
    panel().learnerPractice(true);
    EXPECT_EQ(w.RecStatus, 3);
    EXPECT_THAT(world.linesFor({"SR"}), IsEmpty());
}

TEST_F(SpeechTest, PracticeOffStopsWithdrawsAndResetsThePanel) {
    started(1, true);
    practising(true, true);
    panel().learnerPractice(false);
    // The recording is stopped before the phrase is withdrawn, and IsPhraseActive is asked first
    // so that a phrase not active is not withdrawn. The recognition switch goes back to on, not
    // off, so while the practice is off SrModeOn and RecStatus 3 do not mirror each other.
    EXPECT_THAT(world.linesFor({"SR", "Sr_VisInterface"}), ElementsAreArray<std::string>({
        "event Sr_VisInterface.RecModeSwitchedOn(false)",
        "SR.EngineStatus->4096",
        "SR.StopRecord(0)",
        "Sr_VisInterface.RecordState=1",
        R"(SR.IsPhraseActive("phrase 0")->true)",
        R"(SR.DeactivatePhrase("phrase 0"))",
        R"(Sr_VisInterface.SrFeedbackText="")",
        "Sr_VisInterface.SrModeOn=true",
        "Sr_VisInterface.MicSwitchOn=false",
        "Sr_VisInterface.PlayBackEnabled=false",
    }));
    EXPECT_EQ(w.RecStatus, 3);
}

}  // namespace
}  // namespace termix::testing
