// Startup and Show: rules, retries, the window start and the three host-tool requests.
#include "tool_fixture.h"

namespace termix {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Takes a tool that has been through Init and drives it through Startup, Show, Hide and Shutdown.
// The tests watch when the rules are fetched, when the window appears and which launch requests
// reach the manager. Startup fetches the rules and then shows the window; Show does the same while
// no rules have been parsed, and afterwards both just show. Rules have to be added before the
// first such call. An error inside Startup is reported and S_OK returned, while the same error in
// a Show called by the host becomes a failed status.
class StartupTest : public ToolTest {
protected:
    void SetUp() override {
        usableSettings();
        ASSERT_EQ(init(), VARIANT_TRUE);
        // Reports and log lines from Init are dropped, so the counts and exact lists in the tests
        // cover later calls alone.
        w.manager().reports.clear();
        w.clearLog();
    }
    int getRulesCalls() {
        int n = 0;
        // Adds one for each line that equals the whole text, as the comparison yields 0 or 1.
        for (const auto& line : w.linesFor({"mgr"})) n += line == "mgr GetRules()";
        return n;
    }
    struct Launch {
        std::u16string name;
        int32_t action;
        bool omitted;
        std::u16string argument;
        friend bool operator==(const Launch&, const Launch&) = default;
        // GoogleTest finds this friend by argument-dependent lookup and uses it in failure
        // messages. Each UTF-16 unit is narrowed to a char, which suits the ASCII names used here.
        friend void PrintTo(const Launch& l, std::ostream* os) {
            *os << std::string(l.name.begin(), l.name.end()) << "," << l.action << (l.omitted ? ",omitted" : ",")
                << std::string(l.argument.begin(), l.argument.end());
        }
    };
    // Keeps an omitted argument apart from an empty one: both give an empty text, but the flag
    // differs. The text is not asked for when the argument is omitted.
    std::vector<Launch> launches() {
        std::vector<Launch> out;
        for (const auto& l : w.manager().launches)
            out.push_back({l.name, l.action, l.argument.isOmitted(), l.argument.isOmitted() ? u"" : l.argument.toText()});
        return out;
    }
};

TEST_F(StartupTest, TheStateFollowsTheLifecycle) {
    using State = CTermix::State;
    // Uses a fresh object, because the fixture's tool has already left the Created state in SetUp.
    EXPECT_EQ(CTermix::create()->state(), State::Created);
    EXPECT_EQ(tool->state(), State::Initialised);
    w.manager().addRule(u"text Hello world");
    ASSERT_EQ(tool->Startup(), S_OK);
    EXPECT_EQ(tool->state(), State::Ready);
    ASSERT_EQ(tool->Hide(), S_OK);
    EXPECT_EQ(tool->state(), State::Hidden);
    ASSERT_EQ(tool->Show(), S_OK);
    EXPECT_EQ(tool->state(), State::Ready);
    EXPECT_EQ(getRulesCalls(), 1);  // Show from Hidden starts again without asking for the rules
    ASSERT_EQ(tool->Shutdown(), S_OK);
    EXPECT_EQ(tool->state(), State::ShutDown);
}

// Without rules parsed, Show after Shutdown must not fetch rules and load a new window.
TEST_F(StartupTest, ShowAfterShutdownFailsWithoutAskingForRules) {
    ASSERT_EQ(tool->Shutdown(), S_OK);
    // With a usable rule waiting, the failure below can't be put down to missing rules.
    w.manager().addRule(u"text Hello world");
    EXPECT_TRUE(failed(tool->Show()));
    EXPECT_EQ(getRulesCalls(), 0);
    EXPECT_FALSE(tool->m_MyForm->IsLoaded());
}

TEST_F(StartupTest, EmptyRulesAreMissingAndTheWindowStaysHidden) {
    EXPECT_EQ(tool->Startup(), S_OK);
    // Missing rules are no failed call for the host: Startup returns S_OK and the report with code
    // 11 is the sole sign. The window and the three launches are not reached.
    EXPECT_THAT(reports(), ElementsAre(Report{11, u"Missing Rules"}));
    EXPECT_FALSE(w.form().visible);
    EXPECT_NE(tool->state(), CTermix::State::Ready);
    EXPECT_THAT(w.manager().launches, IsEmpty());
}

TEST_F(StartupTest, RulesThatAreNothingCountAsEmpty) {
    w.manager().rulesNothing();
    EXPECT_EQ(tool->Startup(), S_OK);
    EXPECT_THAT(reports(), ElementsAre(Report{11, u"Missing Rules"}));
}

TEST_F(StartupTest, RulesThatAreNoCollectionAreAnUnexpectedError) {
    w.manager().rulesNotACollection();
    EXPECT_EQ(tool->Startup(), S_OK);
    // Unlike rules that are Nothing, which count as empty with code 11, an object of the wrong
    // kind ends in the general startup error with code 1.
    EXPECT_THAT(reports(), ElementsAre(Report{1, u"IToolTalk"}));
}

TEST_F(StartupTest, FailingGetRulesIsReportedAsStartupError) {
    w.manager().failWith("GetRules", E_FAIL);
    EXPECT_EQ(tool->Startup(), S_OK);
    EXPECT_THAT(reports(), ElementsAre(Report{1, u"IToolTalk"}));
}

TEST_F(StartupTest, EveryShowRetriesStartupWhileTheRulesAreMissing) {
    tool->Startup();
    tool->Show();
    tool->Show();
    // One Startup and two Shows make three requests, since a try without rules leaves nothing
    // parsed and the next call starts over.
    EXPECT_EQ(getRulesCalls(), 3);
    EXPECT_THAT(reports(), ElementsAre(Report{11, u"Missing Rules"}, Report{11, u"Missing Rules"},
                                       Report{11, u"Missing Rules"}));
}

TEST_F(StartupTest, ShowBeforeStartupRunsTheWholeStartup) {
    w.manager().addRule(u"text Hello world");
    EXPECT_EQ(tool->Show(), S_OK);
    EXPECT_EQ(getRulesCalls(), 1);
    EXPECT_EQ(tool->state(), CTermix::State::Ready);
    EXPECT_TRUE(w.form().visible);
    EXPECT_THAT(reports(), IsEmpty());
}

TEST_F(StartupTest, ShowWithoutToolIdsClosesTheThreeHostTools) {
    w.manager().addRule(u"text Hello world");
    EXPECT_EQ(tool->Startup(), S_OK);
    // An empty tool ID gives action 0 with the argument omitted, not passed as an empty string.
    // The order of the three requests is fixed as well.
    EXPECT_THAT(launches(), ElementsAre(Launch{u"Help", 0, true, u""}, Launch{u"Culture Tips", 0, true, u""},
                                        Launch{u"Learning Strategies", 0, true, u""}));
}

TEST_F(StartupTest, ShowUpdatesTheConfiguredHostTools) {
    w.manager().addRule(u"text Hello world");
    // The ID for Culture Tips stays empty, so the expected list shows that each request depends on
    // its own ID: two updates with action 1 around one close.
    tool->HelpToolID = u"HelpTool";
    tool->LearningStrategyToolID = u"Strategies";
    tool->Startup();
    EXPECT_THAT(launches(), ElementsAre(Launch{u"Help", 1, false, u"HelpTool"}, Launch{u"Culture Tips", 0, true, u""},
                                        Launch{u"Learning Strategies", 1, false, u"Strategies"}));
}

TEST_F(StartupTest, StartupAfterTheRulesWereParsedOnlyShows) {
    w.manager().addRule(u"text Hello world");
    tool->Startup();
    // Set on the fake form directly and not through Hide, so the tool stays in the Ready state and
    // Startup is tested from there.
    w.form().visible = false;
    // Drops the three requests of the first Startup; the size of 3 below then belongs to the
    // second.
    w.manager().launches.clear();
    EXPECT_EQ(tool->Startup(), S_OK);
    EXPECT_EQ(getRulesCalls(), 1);
    EXPECT_TRUE(w.form().visible);
    EXPECT_EQ(w.manager().launches.size(), 3u);
}

TEST_F(StartupTest, FailingShowInsideStartupIsReportedWithCodeOne) {
    w.manager().addRule(u"text Hello world");
    // LaunchTool fails after the rules were parsed, so the error comes from the Show step within
    // Startup, which turns it into a report.
    w.manager().failWith("LaunchTool", E_FAIL);
    EXPECT_EQ(tool->Startup(), S_OK);
    EXPECT_THAT(reports(), ElementsAre(Report{1, u"IToolTalk"}));
}

TEST_F(StartupTest, FailingShowCalledByTheHostIsAFailedCall) {
    w.manager().addRule(u"text Hello world");
    tool->Startup();
    w.manager().reports.clear();
    // Set after a successful Startup, so that the direct Show is the call that fails. Nothing is
    // reported, as the host gets the error as the status.
    w.manager().failWith("LaunchTool", E_FAIL);
    EXPECT_TRUE(failed(tool->Show()));
    EXPECT_THAT(reports(), IsEmpty());
}

TEST_F(StartupTest, HideOnlyHidesAndShowStartsAgain) {
    w.manager().addRule(u"text Hello world");
    tool->Startup();
    EXPECT_EQ(tool->Hide(), S_OK);
    EXPECT_FALSE(w.form().visible);
    EXPECT_EQ(tool->Show(), S_OK);
    EXPECT_TRUE(w.form().visible);
    EXPECT_EQ(getRulesCalls(), 1);
}

}  // namespace
}  // namespace termix
