// The recording decorators over the doubles: what reaches the log, in which order, and that
// every call still reaches the inner object unchanged.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "controls/services.h"
#include "fakes/fake_world.h"
#include "recording/recording_kesto_recox.h"
#include "recording/recording_rivet_text.h"
#include "recording/recording_rose.h"
#include "window/frm_termix.h"

namespace termix {
namespace {

using fakes::FakeWorld;
using ::testing::ElementsAre;

// Puts recording decorators around fake controls and checks both sides of each: the text that
// lands in the CallLog and the effect on the inner object. Calls go from the decorator to the
// inner control, while events start in the inner control and pass through the decorator to the
// bound handler. The first tests build a decorator by hand over one fake and one log; the later
// ones let FakeWorld install its services and have frmTermix create its controls through them,
// which is why Load() must come before a control is used.
TEST(Recording, EventIsRecordedBeforeItsHandlerRuns) {
    recording::CallLog log;
    fakes::FakeRivetText inner;
    recording::RecordingRivetText list(inner, "RivetList", log);
    std::vector<std::string> seenByHandler;
    list.bindEvents({{}, {}, [&](int32_t, int32_t, int32_t, int32_t, int16_t) {
                         seenByHandler = log.lines();
                         list.HighlightRange(5, 11);
                     }});
    list.AddLink(5, 11, 1, 3);

    inner.click(3);

    EXPECT_THAT(seenByHandler, ElementsAre("RivetList.AddLink(5,11,1,3)", "event RivetList.LinkClick(3,0,5,11,1)"));
    EXPECT_THAT(log.lines(), ElementsAre("RivetList.AddLink(5,11,1,3)", "event RivetList.LinkClick(3,0,5,11,1)",
                                         "RivetList.HighlightRange(5,11)"));
    EXPECT_EQ(inner.highlight, (fakes::FakeRivetText::Range{5, 11}));
}

// With an empty handler set the decorator still has to log the event, and must skip the missing
// handler instead of invoking it.
TEST(Recording, UnboundEventIsStillRecorded) {
    recording::CallLog log;
    fakes::FakeKestoRecoX inner;
    recording::RecordingKestoRecoX sr(inner, "SR", log);
    sr.bindEvents({});
    inner.recognitionResult(1, u"bonjour");
    EXPECT_THAT(log.lines(), ElementsAre("event SR.RecognitionResult(1,\"bonjour\")"));
}

// A call that throws still leaves its line in the log. There is no result to show, so
// IsButtonEnabled appears without the "->" part that a successful read would have.
TEST(Recording, FailingInnerCallIsRecordedAndRethrownUnchanged) {
    recording::CallLog log;
    fakes::FakeRose inner;
    recording::RecordingRose rose(inner, "rosNav", log);
    inner.failOn("LoadScript", Failure(53, u"File not found"));
    inner.failOn("IsButtonEnabled", Failure(5));

    // Caught by hand because both the number and the description must survive the decorator;
    // EXPECT_THROW would check the type alone.
    try {
        rose.LoadScript(u"/i/nav.txt");
        FAIL() << "LoadScript should have failed";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), 53);
        EXPECT_EQ(f.description(), u"File not found");
    }
    EXPECT_THROW(rose.IsButtonEnabled(u"Next"), Failure);

    EXPECT_THAT(log.lines(), ElementsAre("rosNav.LoadScript(\"/i/nav.txt\")", "rosNav.IsButtonEnabled(\"Next\")"));
}

TEST(Recording, ResultsReadsAndWritesReachTheLogAndTheInnerObject) {
    recording::CallLog log;
    fakes::FakeKestoRecoX inner;
    recording::RecordingKestoRecoX sr(inner, "SR", log);
    // Set to false so that the "->false" in the log has to come from the inner object's answer.
    inner.connectResult = false;

    EXPECT_FALSE(sr.ConnectEngine(u"en-US", 1));
    sr.setAbsoluteTimeout(30);
    // Widened to double, 0.1f is about 0.10000000149, yet the log must show 0.1.
    sr.setOutputFileLevel(0.1f);
    EXPECT_TRUE(sr.StartRecord(u"/tmp/t.wav", 1));
    // The fake raises this flag because StartRecord succeeded just before; the log shows its
    // numeric value, 4096.
    EXPECT_EQ(sr.EngineStatus(), kEngineRecording);

    EXPECT_THAT(log.lines(), ElementsAre("SR.ConnectEngine(\"en-US\",1)->false", "SR.AbsoluteTimeout=30",
                                         "SR.OutputFileLevel=0.1", "SR.StartRecord(\"/tmp/t.wav\",1)->true",
                                         "SR.EngineStatus->4096"));
    EXPECT_EQ(inner.absoluteTimeout, 30.0f);
    EXPECT_EQ(inner.recordFile, u"/tmp/t.wav");
}

// Makes one call on each control of the window, so a control left without a decorator, or wrapped
// under another name, shows up as a missing or different line.
TEST(Recording, FactoryWrapsEveryControlUnderItsName) {
    FakeWorld w;
    frmTermix window;
    window.Load();
    // Drops what Load() itself recorded, so that the exact list below holds the calls of this test
    // alone.
    w.clearLog();

    window.RivetList->setText(u"ab");
    window.rosNav->Refresh();
    window.SR->StopPlay();
    window.Sr_VisInterface->setRecordState(3);
    window.lblTrans->setCaption(u"x");
    window.lblTransHeading->setFontBold(true);
    window.picTrans->setPicture(nullptr);
    window.mmAudio->setCommand(u"Open");
    window.rivetSent->ClearText();
    window.rosToolbar->setShowToolTip(true);
    window.rosBackground->ZOrder(1);
    window.form().setEnabled(false);

    EXPECT_THAT(w.lines(),
                ElementsAre("RivetList.Text=\"ab\"", "rosNav.Refresh()", "SR.StopPlay()", "Sr_VisInterface.RecordState=3",
                            "lblTrans.Caption=\"x\"", "lblTransHeading.FontBold=true", "picTrans.Picture=null",
                            "mmAudio.Command=\"Open\"", "rivetSent.ClearText()", "rosToolbar.ShowToolTip=true",
                            "rosBackground.ZOrder(1)", "frmTermix.Enabled=false"));
    // The calls reached the doubles the factory keeps by name.
    EXPECT_EQ(w.rivet("RivetList").text, u"ab");
    EXPECT_EQ(w.rose("rosNav").refreshCount, 1);
    EXPECT_EQ(w.label("lblTrans").caption, u"x");
    // The label's container is the picture box double itself, the same object that the world hands
    // out.
    EXPECT_EQ(w.label("lblTrans").container, &w.pictureBox());
    EXPECT_FALSE(w.form().enabled);
    // Creation order matters here: the form comes first, and picTrans precedes lblTrans, which it
    // contains.
    EXPECT_THAT(w.factory().created,
                ElementsAre("frmTermix", "SR", "Sr_VisInterface", "picTrans", "lblTrans", "lblTransHeading", "mmAudio",
                            "rosNav", "rosToolbar", "rivetSent", "rosBackground", "RivetList"));
}

// Drives the doubles as a user would and follows the events up to the window's own handlers.
TEST(Recording, WindowEventsReachTheHandlersThroughTheDecorators) {
    FakeWorld w;
    frmTermix window;
    window.Load();
    w.clearLog();

    w.rose("rosNav").addButton(u"Next");
    EXPECT_TRUE(w.rose("rosNav").focus(u"Next"));
    w.panel().learnerMic(true);

    // Each event comes first, then what its handler did.
    const auto lines = w.lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "event rosNav.ButtonGotFocus(\"Next\",\"0\")");
    // Handlers add lines of their own between the events, so the lines starting with "event " are
    // picked out and their order is compared separately.
    std::vector<std::string> events;
    for (const auto& l : lines)
        if (l.rfind("event ", 0) == 0) events.push_back(l);
    EXPECT_THAT(events, ElementsAre("event rosNav.ButtonGotFocus(\"Next\",\"0\")",
                                    "event Sr_VisInterface.MicSwitchChanged(true)"));
}

TEST(Recording, UnloadForgetsTheControls) {
    FakeWorld w;
    frmTermix window;
    window.Load();
    EXPECT_TRUE(w.factory().has("RivetList"));
    // The handle is copied before Unload(), because the form can no longer be looked up by name
    // afterwards.
    const HWND form = w.form().handle;
    EXPECT_NE(w.windows().window(form), nullptr);

    window.Unload();

    EXPECT_FALSE(w.factory().has("RivetList"));
    EXPECT_FALSE(w.factory().has("frmTermix"));
    // Asking the world for an unloaded control throws instead of returning a stale reference.
    EXPECT_THROW(w.rivet("RivetList"), std::logic_error);
    EXPECT_EQ(w.windows().window(form), nullptr);
}

// The inner scope bounds the lifetime of the world: services are there while it exists, and its
// destruction sets the pointers back to null, as the two checks after the scope show.
TEST(Recording, WorldInstallsRecordingServicesAndRemovesThem) {
    {
        FakeWorld w;
        ASSERT_NE(services().toolkit, nullptr);
        services().toolkit->DoEvents();
        EXPECT_EQ(services().cursors->LoadCursorA(0, IDC_WAIT), fakes::FakeCursors::kWait);
        EXPECT_EQ(services().windows->FindWindowEx(w.parentHwnd(), 0, u"MDIClient", u""), w.mdiClient());
        services().print->PrintDocString(7, "caf\xc3\xa9");
        // quiet() still runs the call but keeps it out of the log: one DoEvents line is expected,
        // while the fake has counted two.
        w.quiet([] { services().toolkit->DoEvents(); });
        EXPECT_THAT(w.lines(),
                    ElementsAre("toolkit.DoEvents()", "frmTermix.LoadCursorA(0,32514)->1002",
                                "os.FindWindowEx(" + std::to_string(w.parentHwnd()) + ",0,\"MDIClient\",\"\")->" +
                                    std::to_string(w.mdiClient()),
                                "lib PrintDocString(7,\"caf\xc3\xa9\")"));
        EXPECT_EQ(w.toolkit().doEventsCount, 2);
    }
    EXPECT_EQ(services().toolkit, nullptr);
    EXPECT_EQ(services().controls, nullptr);
}

}  // namespace
}  // namespace termix
