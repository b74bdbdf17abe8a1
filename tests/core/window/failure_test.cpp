// A handler that fails halfway gives the window back to the learner and lets the failure pass on;
// the navigation press alone keeps the window disabled.
#include "window_fixture.h"

namespace termix::testing {
namespace {

// One row of the table. The test runs arrange on a window that has already started, so the planned
// failure cannot hit the start itself; act then sets off the handler under test.
struct FailingHandler {
    const char* name;
    std::function<void(frmTermix&, fakes::FakeWorld&)> arrange;  // plans the failure
    std::function<void(fakes::FakeWorld&)> act;                    // the learner's action or the event
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name; without it a
// failing case would be shown as raw bytes.
void PrintTo(const FailingHandler& h, std::ostream* os) { *os << h.name; }

class HandlerFailure : public WindowTest, public ::testing::WithParamInterface<FailingHandler> {};

// The handler has to let the Failure out unchanged, so number and description are both compared.
// ADD_FAILURE does not end the test, so the state of the window is still checked when nothing was
// thrown.
TEST_P(HandlerFailure, RestoresTheWindowAndPassesTheFailureOn) {
    const FailingHandler& h = GetParam();
    started(2, true);
    h.arrange(w, world);
    try {
        h.act(world);
        ADD_FAILURE() << h.name << ": no failure passed on";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), 482) << h.name;
        EXPECT_EQ(f.description(), u"Printer error") << h.name;
    }
    EXPECT_TRUE(windowUsable()) << h.name;
}

// Has static storage, so the lambdas below can name it without a capture.
const Failure kPrinterError(482, u"Printer error");

INSTANTIATE_TEST_SUITE_P(
    Handlers, HandlerFailure,
    ::testing::Values(
        FailingHandler{"link click, player fails",
                       [](frmTermix&, fakes::FakeWorld& wld) { wld.player().failOn("Command", kPrinterError); },
                       [](fakes::FakeWorld& wld) { wld.rivet("RivetList").click(3); }},
        FailingHandler{"print, printer fails",
                       [](frmTermix&, fakes::FakeWorld& wld) { wld.print().failOn("PrintDocString", kPrinterError); },
                       [](fakes::FakeWorld& wld) { wld.rose("rosBackground").press(u"btnPrint"); }},
        FailingHandler{"stop, recogniser refuses",
                       [](frmTermix&, fakes::FakeWorld& wld) {
                           // State 1 is the disabled one, and the stop button has it once a list
                           // has ended. State 0 sets the button up as a press during a list would
                           // find it.
                           wld.rose("rosBackground").button(u"btnStopList")->state = 0;
                           // StopList asks for EngineStatus before it restores the sentences and
                           // the buttons, so the failure strikes at its first step.
                           wld.sr().failOn("EngineStatus", kPrinterError);
                       },
                       [](fakes::FakeWorld& wld) { wld.rose("rosBackground").press(u"btnStopList"); }},
        FailingHandler{"play list, recogniser refuses",
                       [](frmTermix&, fakes::FakeWorld& wld) { wld.sr().failOn("PlayFile", kPrinterError); },
                       [](fakes::FakeWorld& wld) { wld.rose("rosBackground").press(u"btnPlayList1"); }},
        FailingHandler{"microphone on, recogniser refuses",
                       [](frmTermix&, fakes::FakeWorld& wld) {
                           wld.panel().recModeOn = true;
                           wld.sr().failOn("StartRecord", kPrinterError);
                       },
                       [](fakes::FakeWorld& wld) { wld.panel().learnerMic(true); }},
        FailingHandler{"recognition on, recogniser refuses",
                       [](frmTermix&, fakes::FakeWorld& wld) { wld.sr().failOn("ActivatePhrase", kPrinterError); },
                       [](fakes::FakeWorld& wld) { wld.panel().learnerRecognition(true); }},
        FailingHandler{"practice on, recogniser refuses",
                       [](frmTermix&, fakes::FakeWorld& wld) { wld.sr().failOn("ActivatePhrase", kPrinterError); },
                       [](fakes::FakeWorld& wld) { wld.panel().learnerPractice(true); }},
        FailingHandler{"playback, recogniser refuses",
                       [](frmTermix&, fakes::FakeWorld& wld) {
                           wld.panel().playBackEnabled = true;
                           wld.sr().failOn("PlayFile", kPrinterError);
                       },
                       [](fakes::FakeWorld& wld) { wld.panel().learnerPlayback(); }},
        FailingHandler{"result after speech, feedback sound refused",
                       [](frmTermix& win, fakes::FakeWorld& wld) {
                           // RecStatus 1 is listening with recognition, the mode in which a result
                           // is judged and answered with a sound. speechStarted then disables the
                           // window.
                           win.RecStatus = 1;
                           wld.sr().speechStarted();
                           // Normally the end of the feedback sound enables the window. A refused
                           // sound has no end to report, so the result handler has to give the
                           // window back itself.
                           wld.sr().failOn("PlayFile", kPrinterError);
                       },
                       [](fakes::FakeWorld& wld) { wld.sr().recognitionResult(1, u"phrase 0"); }},
        FailingHandler{"utterance in recording mode, restart refused",
                       [](frmTermix& win, fakes::FakeWorld& wld) {
                           // RecStatus 0 together with srModeOn false is plain recording: the end
                           // of the utterance enables playback and listens again without waiting
                           // for a result.
                           win.RecStatus = 0;
                           wld.panel().srModeOn = false;
                           wld.sr().speechStarted();
                           // Refuses the recording that follows the utterance. In the normal run
                           // the window is enabled before StartRecord is called, so it has to be
                           // usable here too.
                           wld.sr().failOn("StartRecord", kPrinterError);
                       },
                       [](fakes::FakeWorld& wld) { wld.sr().recordingFinished(0); }}),
    [](const ::testing::TestParamInfo<FailingHandler>& info) { return "case" + std::to_string(info.index); });

TEST_F(WindowTest, AFailingNavigationPressKeepsTheWindowDisabled) {
    started(1);
    world.quiet([&] { world.rose("rosNav").addButton(u"Next"); });
    // By the time the engine is disconnected the press has already set the wait cursor and
    // disabled the form, and it has not yet raised NavigationClicked. That is why the checks below
    // find the window busy and no event raised.
    sr().failOn("DisconnectEngine", Failure(482));
    EXPECT_THROW(world.rose("rosNav").press(u"Next"), Failure);
    EXPECT_FALSE(form().enabled);
    EXPECT_EQ(world.cursors().current, kWait);
    EXPECT_TRUE(raised.empty());
}

}  // namespace
}  // namespace termix::testing
