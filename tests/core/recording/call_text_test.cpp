// The compact text of recorded calls, one row per kind and value type.
#include <gtest/gtest.h>

#include "recording/call_log.h"

namespace termix::recording {
namespace {

// Pins down the exact text that Call::text() gives for each kind of recorded call, and checks how
// CallLog stores, filters and streams such calls. A table row holds a Call, built from kind,
// target, member, arguments and a result or assigned value, next to its expected string. The log
// test then compares the same text form through lines(), linesFor() and the onCall callback, so a
// change of format shows up in both places.
struct TextCase {
    Call call;
    std::string text;
};

class CallText : public ::testing::TestWithParam<TextCase> {};

TEST_P(CallText, FormatsAsDocumented) { EXPECT_EQ(GetParam().call.text(), GetParam().text); }

using K = Call::Kind;
// An empty last field means no result for a Call, so nothing follows the parentheses, but for a
// Set it is the assigned value and prints as null. Lib and Mgr rows leave out the target, and the
// Host row has a result but no parentheses. Whole doubles lose their fraction (30.0 gives 30), and
// UTF-16 strings come out as UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CallText,
    ::testing::Values(
        TextCase{{K::Call, "RivetList", "AddLink", {int64_t{0}, int64_t{3}, int64_t{1}, int64_t{1}}, {}},
                 "RivetList.AddLink(0,3,1,1)"},
        TextCase{{K::Call, "SR", "ConnectEngine", {std::u16string(u"en-US"), int64_t{1}}, true},
                 "SR.ConnectEngine(\"en-US\",1)->true"},
        TextCase{{K::Call, "SR", "StopPlay", {}, {}}, "SR.StopPlay()"},
        TextCase{{K::Set, "SR", "AbsoluteTimeout", {}, 30.0}, "SR.AbsoluteTimeout=30"},
        TextCase{{K::Set, "Sr_VisInterface", "SrFeedbackFontSize", {}, 8.25}, "Sr_VisInterface.SrFeedbackFontSize=8.25"},
        TextCase{{K::Set, "frmTermix", "Picture", {}, {}}, "frmTermix.Picture=null"},
        TextCase{{K::Set, "rosNav", "ShowToolTip", {}, false}, "rosNav.ShowToolTip=false"},
        TextCase{{K::Get, "SR", "EngineStatus", {}, int64_t{4096}}, "SR.EngineStatus->4096"},
        TextCase{{K::Get, "Sr_VisInterface", "MicSwitchOn", {}, false}, "Sr_VisInterface.MicSwitchOn->false"},
        TextCase{{K::Event, "RivetList", "LinkClick",
                  {int64_t{3}, int64_t{0}, int64_t{5}, int64_t{11}, int64_t{1}}, {}},
                 "event RivetList.LinkClick(3,0,5,11,1)"},
        TextCase{{K::Event, "Sr_VisInterface", "PlayBackClicked", {}, {}}, "event Sr_VisInterface.PlayBackClicked()"},
        TextCase{{K::Lib, "PrintDocString", "PrintDocString", {Value{}, std::u16string(u"text")}, {}},
                 "lib PrintDocString(null,\"text\")"},
        TextCase{{K::Mgr, "mgr", "ReportError", {int64_t{5}, std::u16string(u"back.bmp")}, {}},
                 "mgr ReportError(5,\"back.bmp\")"},
        TextCase{{K::Mgr, "mgr", "GetSettings", {}, {}}, "mgr GetSettings()"},
        TextCase{{K::Host, "host", "Init", {}, true}, "host Init->true"},
        TextCase{{K::Set, "lblTrans", "Caption", {}, std::u16string(u"caf\u00e9 \u4e2d")},
                 "lblTrans.Caption=\"caf\xc3\xa9 \xe4\xb8\xad\""},
        TextCase{{K::Set, "x", "Level", {}, 0.1}, "x.Level=0.1"},
        TextCase{{K::Set, "x", "Level", {}, -2.5e-7}, "x.Level=-2.5e-07"},
        TextCase{{K::Set, "x", "Colour", {}, int64_t{-2147483633}}, "x.Colour=-2147483633"}));

// A call added while the log is disabled is dropped, not held back: ToolClosed stays absent after
// enabled is set to true again.
TEST(CallLog, FiltersByTargetAndRecordsNothingWhileDisabled) {
    CallLog log;
    std::vector<std::string> streamed;
    log.onCall = [&](const Call& c) { streamed.push_back(c.text()); };
    log.add({Call::Kind::Mgr, "mgr", "GetRules", {}, {}});
    log.add({Call::Kind::Set, "SR", "AbsoluteTimeout", {}, 3.0});
    log.enabled = false;
    log.add({Call::Kind::Mgr, "mgr", "ToolClosed", {}, {}});
    log.enabled = true;
    log.add({Call::Kind::Call, "rosNav", "Refresh", {}, {}});

    EXPECT_EQ(log.lines(), (std::vector<std::string>{"mgr GetRules()", "SR.AbsoluteTimeout=3", "rosNav.Refresh()"}));
    // The filter keeps the order of the log, not that of the names passed in; the SR line falls
    // out.
    EXPECT_EQ(log.linesFor({"mgr", "rosNav"}), (std::vector<std::string>{"mgr GetRules()", "rosNav.Refresh()"}));
    // The callback saw the same calls in the same order as the log, so it is skipped too while the
    // log is disabled.
    EXPECT_EQ(streamed, log.lines());
    log.clear();
    EXPECT_TRUE(log.calls().empty());
}

}  // namespace
}  // namespace termix::recording
