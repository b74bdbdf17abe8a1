// The "Toolbar" and "Navigation" sections: placement, backdrop, script and the host-tool IDs.
#include "settings_fixture.h"

namespace termix {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Each placement key stands alone: 12.5 and 13.5 round to the even 12 and 14, while "abc" and the
// too large 40000 leave the designed width and height, without a report.
TEST_F(SettingsTest, ToolbarPlacementRoundsAndSkipsBadValues) {
    set(u"toolbar.left", u"12.5");
    set(u"toolbar.top", u"13.5");
    set(u"toolbar.width", u"abc");
    set(u"toolbar.height", u"40000");
    set(u"toolbar", u"toolbar.txt");
    w.toolkit().addFile(u"/lesson/interface/toolbar.txt");
    EXPECT_TRUE(tool->LoadToolbarSection(settings()));
    const auto& panel = w.rose("rosToolbar");
    EXPECT_EQ(panel.Left(), 12);
    EXPECT_EQ(panel.Top(), 14);
    EXPECT_EQ(panel.Width(), 40);   // designed
    EXPECT_EQ(panel.Height(), 30);  // designed
    EXPECT_THAT(reports(), IsEmpty());
}

// The order is part of the contract. Placement comes before the backdrop, whose arguments 40, 30,
// 20, 86 are the width, height, new left and designed top; placing the panel later would cut it
// for the old place. The script is loaded before the state of its Help button is set.
TEST_F(SettingsTest, ToolbarSectionStepsInOrder) {
    set(u"toolbar.left", u"20");
    set(u"toolbar", u"toolbar.txt");
    set(u"help", u"HelpTool");
    w.toolkit().addFile(u"/lesson/interface/toolbar.txt", "button Help\n");
    tool->LoadToolbarSection(settings());
    EXPECT_THAT(lines("rosToolbar"),
                ElementsAre("rosToolbar.ZOrder(0)", "rosToolbar.ScriptFolder=\"/lesson/interface\"",
                            "rosToolbar.Left=20", "rosToolbar.ShowToolTip=true", "rosToolbar.Left->20",
                            "rosToolbar.Top->86", "rosToolbar.SetBackdrop(null,40,30,20,86,1)",
                            "rosToolbar.LoadScript(\"/lesson/interface/toolbar.txt\")",
                            "rosToolbar.SetButtonState(\"Help\",0,true)"));
    EXPECT_EQ(tool->HelpToolID, u"HelpTool");
}

// Without a toolbar key the section returns false, and the tool IDs end up empty even though help
// is configured. "old" is set first to show that an earlier ID is cleared and not just left unset.
TEST_F(SettingsTest, MissingToolbarKeyFailsAndLeavesTheToolIdsEmpty) {
    tool->HelpToolID = u"old";
    set(u"help", u"HelpTool");
    EXPECT_FALSE(tool->LoadToolbarSection(settings()));
    EXPECT_THAT(reports(), ElementsAre(Report{5, u"Toolbar script file"}));
    EXPECT_EQ(tool->HelpToolID, u"");
    EXPECT_EQ(tool->CultureTipToolID, u"");
    EXPECT_EQ(tool->LearningStrategyToolID, u"");
}

// A configured script that does not exist is milder than a missing key: it is reported by its
// name, the section succeeds, and the three IDs and button states are still set.
TEST_F(SettingsTest, MissingToolbarScriptIsReportedAndTheToolsAreStillSet) {
    set(u"toolbar", u"gone.txt");
    set(u"help", u"HelpTool");
    set(u"culturetip", u"Tips");
    set(u"learningstrategy", u"Strategies");
    EXPECT_TRUE(tool->LoadToolbarSection(settings()));
    EXPECT_THAT(reports(), ElementsAre(Report{5, u"gone.txt"}));
    EXPECT_EQ(tool->HelpToolID, u"HelpTool");
    EXPECT_EQ(tool->CultureTipToolID, u"Tips");
    EXPECT_EQ(tool->LearningStrategyToolID, u"Strategies");
    // IsSupersetOf ignores order and other lines, so this checks just that the three buttons are
    // switched.
    EXPECT_THAT(lines("rosToolbar"), testing::IsSupersetOf({"rosToolbar.SetButtonState(\"Help\",0,true)",
                                                           "rosToolbar.SetButtonState(\"Culture Tips\",0,true)",
                                                           "rosToolbar.SetButtonState(\"Learning Strategies\",0,true)"}));
}

// The ID must not depend on the panel call, because a failing SetButtonState would otherwise leave
// the tool without its configured argument.
TEST_F(SettingsTest, ToolIdIsKeptEvenWhenThePanelRefusesTheButton) {
    set(u"toolbar", u"toolbar.txt");
    set(u"help", u"HelpTool");
    w.rose("rosToolbar").failOn("SetButtonState");
    EXPECT_TRUE(tool->LoadToolbarSection(settings()));
    EXPECT_EQ(tool->HelpToolID, u"HelpTool");
}

// An empty value counts as a missing script. The key is checked after placement and backdrop, so
// both remain done although the section returns false.
TEST_F(SettingsTest, EmptyNavValueFailsAfterThePanelIsPlaced) {
    set(u"nav.top", u"100");
    set(u"nav", u"");
    EXPECT_FALSE(tool->LoadNavigationSection(settings()));
    EXPECT_THAT(reports(), ElementsAre(Report{5, u"Nav script file"}));
    EXPECT_EQ(w.rose("rosNav").Top(), 100);
    EXPECT_EQ(w.rose("rosNav").backdropCount, 1);
}

// The script is looked up in the interface folder, not the tool folder, and the Next button exists
// because the panel has run the script's text.
TEST_F(SettingsTest, NavigationLoadsItsScriptFromTheInterfaceFolder) {
    set(u"nav", u"nav.txt");
    w.toolkit().addFile(u"/lesson/interface/nav.txt", "button Next\n");
    EXPECT_TRUE(tool->LoadNavigationSection(settings()));
    EXPECT_NE(w.rose("rosNav").button(u"Next"), nullptr);
    EXPECT_EQ(w.rose("rosNav").scriptFolder, u"/lesson/interface");
}

// With no folder the path is the bare "nav.txt", so the file is registered under that name. The
// backdrop and the script still go ahead.
TEST_F(SettingsTest, EmptyInterfaceFolderSkipsOnlyTheScriptFolder) {
    modTermix().InterfaceFolder = u"";
    set(u"nav", u"nav.txt");
    w.toolkit().addFile(u"nav.txt");
    EXPECT_TRUE(tool->LoadNavigationSection(settings()));
    EXPECT_EQ(w.rose("rosNav").scriptFolder, u"");
    EXPECT_EQ(w.rose("rosNav").backdropCount, 1);
    EXPECT_THAT(lines("rosNav"), testing::Contains("rosNav.LoadScript(\"nav.txt\")"));
}

// The file is found, but the panel fails to load it. That failure is swallowed: no report is made
// and the section still returns true.
TEST_F(SettingsTest, ScriptThatCannotBeReadIsSkipped) {
    set(u"nav", u"nav.txt");
    w.toolkit().addFile(u"/lesson/interface/nav.txt");
    w.rose("rosNav").failOn("LoadScript", err::kFileNotFound);
    EXPECT_TRUE(tool->LoadNavigationSection(settings()));
    EXPECT_THAT(reports(), IsEmpty());
}

}  // namespace
}  // namespace termix
