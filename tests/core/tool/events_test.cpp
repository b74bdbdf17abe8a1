// The window's events reach the manager: navigation, toolbar (three host tools), dictionary.
#include "tool_fixture.h"

namespace termix {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class EventsTest : public ToolTest {
protected:
    // The IDs are set directly after init(), so these tests do not depend on a toolbar section to
    // supply them. One is left empty for the case of a tool that is not configured.
    void SetUp() override {
        usableSettings();
        ASSERT_EQ(init(), VARIANT_TRUE);
        tool->HelpToolID = u"HelpTool";
        tool->CultureTipToolID = u"Tips";
        tool->LearningStrategyToolID = u"";
        w.clearLog();
    }
    std::vector<std::string> mgr() { return w.linesFor({"mgr"}); }
};

// The comparison ignores letter case, but the manager gets the name exactly as clicked. The
// configured ID travels as the argument.
TEST_F(EventsTest, HostToolButtonsOpenTheirToolsInAnyLetterCase) {
    tool->m_MyForm_ToolbarClicked(u"help");
    tool->m_MyForm_ToolbarClicked(u"Help");
    tool->m_MyForm_ToolbarClicked(u"CULTURE TIPS");
    tool->m_MyForm_ToolbarClicked(u"Learning Strategies");
    const auto& l = w.manager().launches;
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0].name, u"help");
    EXPECT_EQ(l[0].action, 2);
    EXPECT_EQ(l[0].argument, Variant(u"HelpTool"));
    EXPECT_EQ(l[1].name, u"Help");
    EXPECT_EQ(l[2].name, u"CULTURE TIPS");
    EXPECT_EQ(l[2].argument, Variant(u"Tips"));
    // Not configured: an empty argument, not an omitted one.
    EXPECT_EQ(l[3].argument, Variant(u""));
    EXPECT_FALSE(l[3].argument.isOmitted());
}

// Blanks are not trimmed, so " Help" and "Help " are not the host tool. They go on unchanged as
// toolbar commands, and nothing is launched.
TEST_F(EventsTest, OtherToolbarNamesAreToolbarCommands) {
    tool->m_MyForm_ToolbarClicked(u" Help");
    tool->m_MyForm_ToolbarClicked(u"Help ");
    tool->m_MyForm_ToolbarClicked(u"Glossary");
    EXPECT_THAT(mgr(), ElementsAre("mgr ToolbarCommand(\" Help\")", "mgr ToolbarCommand(\"Help \")",
                                   "mgr ToolbarCommand(\"Glossary\")"));
    EXPECT_THAT(w.manager().launches, IsEmpty());
}

// Navigation names are not compared with the host tools, so "Help" from this panel is a navigation
// command and opens nothing.
TEST_F(EventsTest, NavigationAlwaysReachesNavigate) {
    tool->m_MyForm_NavigationClicked(u"Next");
    tool->m_MyForm_NavigationClicked(u"Help");
    EXPECT_THAT(mgr(), ElementsAre("mgr Navigate(\"Next\")", "mgr Navigate(\"Help\")"));
    // The tool passes itself as the sender, seen through its IToolTalk interface.
    EXPECT_EQ(w.manager().senders.back(), static_cast<IToolTalk*>(tool.get()));
}

// The word itself is the argument, and the tool name is fixed; action 2 is the same as for the
// host tools.
TEST_F(EventsTest, ChosenWordOpensTheDictionary) {
    tool->m_MyForm_DictionaryClicked(u"Haus");
    ASSERT_EQ(w.manager().launches.size(), 1u);
    EXPECT_EQ(w.manager().launches[0].name, u"Dictionary");
    EXPECT_EQ(w.manager().launches[0].action, 2);
    EXPECT_EQ(w.manager().launches[0].argument, Variant(u"Haus"));
}

// A failing result from the manager becomes a thrown Failure that leaves the handler. It is not
// reported here, so the caller has to deal with it.
TEST_F(EventsTest, FailingManagerCallGoesBackToTheWindow) {
    w.manager().failWith("Navigate", E_FAIL);
    w.manager().failWith("LaunchTool", E_FAIL);
    EXPECT_THROW(tool->m_MyForm_NavigationClicked(u"Next"), Failure);
    EXPECT_THROW(tool->m_MyForm_DictionaryClicked(u"Haus"), Failure);
    EXPECT_THAT(w.manager().reports, IsEmpty());
}

// Starts one step earlier than the other tests: the press on the panel goes to the window, from
// there to the tool's handler and on to the manager, which proves that the events are connected.
TEST_F(EventsTest, NavigationPanelPressReachesTheManagerThroughTheWindow) {
    ASSERT_TRUE(w.rose("rosNav").press(u"Next"));
    EXPECT_THAT(mgr(), testing::Contains("mgr Navigate(\"Next\")"));
}

}  // namespace
}  // namespace termix
