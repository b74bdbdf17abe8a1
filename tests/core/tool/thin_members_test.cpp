// The thin members: Move, geometry, the panels' enable states, ID, Shutdown, creation errors.
#include "tool_fixture.h"

namespace termix {
namespace {

using testing::ElementsAre;

// Checks the members that do little more than pass a call on to the window, its panels or the
// manager. SetUp runs Init first, because they need the window it loads, and gives the window four
// different measures so that a mixed-up field shows. Errors raised below a member come back as a
// failed HRESULT. Shutdown ends the window's life: later calls must fail and not load another one.
// The creation tests at the end leave out the fixture and build their own fake world.
class ThinMembersTest : public ToolTest {
protected:
    void SetUp() override {
        usableSettings();
        ASSERT_EQ(init(), VARIANT_TRUE);
        w.form().left = 100;
        w.form().top = 200;
        w.form().width = 3000;
        w.form().height = 4000;
        // Some tests compare the panel log exactly, so the lines written by Init must be gone.
        w.clearLog();
    }
};

TEST_F(ThinMembersTest, MoveWithOnlyLeftKeepsTopWidthAndHeight) {
    float left = 50;
    // An omitted argument is different from zero: it means that the window keeps its present
    // value.
    Variant top = Variant::omitted(), width = Variant::omitted(), height = Variant::omitted();
    EXPECT_EQ(tool->Move(left, top, width, height), S_OK);
    EXPECT_EQ(w.form().left, 50);
    EXPECT_EQ(w.form().top, 200);
    EXPECT_EQ(w.form().width, 3000);
    EXPECT_EQ(w.form().height, 4000);
}

TEST_F(ThinMembersTest, MoveWithAllValuesConvertsThem) {
    float left = 1;
    // Mixes the kinds a caller may pass: a double, a number as text and an omitted value. The
    // first two become 2 and 3000.5, and the height stays 4000.
    Variant top(2.0), width(u"3000.5"), height = Variant::omitted();
    EXPECT_EQ(tool->Move(left, top, width, height), S_OK);
    EXPECT_EQ(w.form().top, 2);
    EXPECT_FLOAT_EQ(w.form().width, 3000.5f);
    EXPECT_EQ(w.form().height, 4000);
}

TEST_F(ThinMembersTest, MoveWithValueThatIsNoNumberFailsAndMovesNothing) {
    float left = 1;
    Variant top(u"abc"), width = Variant::omitted(), height = Variant::omitted();
    EXPECT_EQ(tool->Move(left, top, width, height), statusFromError(err::kTypeMismatch));
    // The left value was valid, yet the window still stands at 100. All arguments have to be
    // converted before the first one is applied.
    EXPECT_EQ(w.form().left, 100);
}

TEST_F(ThinMembersTest, GeometryPropertiesReadAndWriteTheWindow) {
    float v = 0;
    EXPECT_EQ(tool->get_Left(&v), S_OK);
    EXPECT_EQ(v, 100);
    EXPECT_EQ(tool->get_Top(&v), S_OK);
    EXPECT_EQ(v, 200);
    EXPECT_EQ(tool->get_Width(&v), S_OK);
    EXPECT_EQ(v, 3000);
    EXPECT_EQ(tool->get_Height(&v), S_OK);
    EXPECT_EQ(v, 4000);
    EXPECT_EQ(tool->put_Left(1), S_OK);
    EXPECT_EQ(tool->put_Top(2), S_OK);
    EXPECT_EQ(tool->put_Width(3), S_OK);
    EXPECT_EQ(tool->put_Height(4), S_OK);
    EXPECT_EQ(w.form().left, 1);
    EXPECT_EQ(w.form().top, 2);
    EXPECT_EQ(w.form().width, 3);
    EXPECT_EQ(w.form().height, 4);
    // A null result pointer is answered with E_POINTER and not written through.
    EXPECT_EQ(tool->get_Left(nullptr), E_POINTER);
}

TEST_F(ThinMembersTest, OnlyTrueEnablesANavigationButton) {
    std::u16string name = u"Next";
    tool->put_NavEnabled(name, VARIANT_TRUE);
    tool->put_NavEnabled(name, VARIANT_FALSE);
    // VARIANT_TRUE is -1, so a plain 1 is not the same value and disables the button. The three
    // calls with -1, 0 and 1 therefore give the button states 0, 1 and 1, where 0 stands for
    // enabled.
    tool->put_NavEnabled(name, 1);
    EXPECT_THAT(w.linesFor({"rosNav"}),
                ElementsAre("rosNav.SetButtonState(\"Next\",0,true)", "rosNav.SetButtonState(\"Next\",1,true)",
                            "rosNav.SetButtonState(\"Next\",1,true)"));
}

TEST_F(ThinMembersTest, EnableStatesAreReadFromTheirOwnPanel) {
    std::u16string name = u"Help";
    VARIANT_BOOL enabled = 0;
    // False is written before true, so a getter that returned a constant would fail one of the two
    // reads.
    EXPECT_EQ(tool->put_ToolbarEnabled(name, VARIANT_FALSE), S_OK);
    EXPECT_EQ(tool->get_ToolbarEnabled(name, &enabled), S_OK);
    EXPECT_EQ(enabled, VARIANT_FALSE);
    EXPECT_EQ(tool->put_ToolbarEnabled(name, VARIANT_TRUE), S_OK);
    EXPECT_EQ(tool->get_ToolbarEnabled(name, &enabled), S_OK);
    EXPECT_EQ(enabled, VARIANT_TRUE);
    std::u16string next = u"Next";
    EXPECT_EQ(tool->get_NavEnabled(next, &enabled), S_OK);
    EXPECT_EQ(enabled, VARIANT_TRUE);
    // Exactly one line in the navigation log, and it is a read: the toolbar calls above did not
    // touch this panel.
    EXPECT_TRUE(w.linesFor({"rosNav"}).size() == 1 && w.linesFor({"rosNav"})[0].find("IsButtonEnabled") != std::string::npos);
}

TEST_F(ThinMembersTest, FailingPanelIsAFailedCall) {
    // The panel raises an error number, and the member has to hand it back as the matching
    // HRESULT, not as a general failure.
    w.rose("rosNav").failOn("SetButtonState", err::kInvalidCall);
    std::u16string name = u"Next";
    EXPECT_EQ(tool->put_NavEnabled(name, VARIANT_TRUE), statusFromError(err::kInvalidCall));
}

TEST_F(ThinMembersTest, IdIsTheToolIdOfInit) {
    std::u16string id;
    EXPECT_EQ(tool->get_ID(&id), S_OK);
    EXPECT_EQ(id, u"Termix1");
}

TEST_F(ThinMembersTest, ShutdownUnloadsThenLetsMessagesRunThenSaysClosed) {
    std::vector<std::string> order;
    // Both callbacks write to one list, which makes the order between the unload and the message
    // loop visible.
    w.form().onUnload = [&] { order.push_back("unload"); };
    w.toolkit().onDoEvents = [&] { order.push_back("events"); };
    EXPECT_EQ(tool->Shutdown(), S_OK);
    order.push_back(w.manager().toolClosedCount == 1 ? "closed" : "not closed");
    EXPECT_THAT(order, ElementsAre("unload", "events", "closed"));
    // The manager is told about the closing with the tool's IToolTalk pointer as the sender.
    EXPECT_EQ(w.manager().senders.back(), static_cast<IToolTalk*>(tool.get()));
}

TEST_F(ThinMembersTest, MembersAfterShutdownFailWithoutMakingANewWindow) {
    tool->Shutdown();
    // Counted after Shutdown and compared again below: an equal number means that none of the
    // failed calls asked the factory for a form.
    const int created = static_cast<int>(w.linesFor({"factory"}).size());
    float v = 0;
    EXPECT_TRUE(failed(tool->get_Left(&v)));
    EXPECT_TRUE(failed(tool->Hide()));
    std::u16string name = u"Next";
    EXPECT_TRUE(failed(tool->put_NavEnabled(name, VARIANT_TRUE)));
    EXPECT_EQ(static_cast<int>(w.linesFor({"factory"}).size()), created);
    EXPECT_FALSE(tool->m_MyForm->IsLoaded());
}

TEST_F(ThinMembersTest, FailingToolClosedIsAFailedShutdown) {
    // A manager that refuses the closing message makes Shutdown fail; the error is not swallowed
    // or reported.
    w.manager().failWith("ToolClosed", E_FAIL);
    EXPECT_TRUE(failed(tool->Shutdown()));
}

TEST(CreationError, ShowsTheErrorThenTheLastSystemError) {
    fakes::FakeWorld w;
    // Set before the call, which reads it for the second message box. The first box joins number
    // and text as "Error: 7, Out of memory", and the second holds the bare number under its own
    // title.
    w.system().lastDllError = 1400;
    CTermix::ShowCreationError(7, u"Out of memory");
    // Guards the two index accesses below.
    ASSERT_EQ(w.toolkit().messageBoxes.size(), 2u);
    EXPECT_EQ(w.toolkit().messageBoxes[0].text, u"Error: 7, Out of memory");
    EXPECT_EQ(w.toolkit().messageBoxes[0].title, u"");
    EXPECT_EQ(w.toolkit().messageBoxes[1].text, u"1400");
    EXPECT_EQ(w.toolkit().messageBoxes[1].title, u"LastDLLError");
}

TEST(Creation, MakesNoWindowAndShowsNothing) {
    fakes::FakeWorld w;
    ComPtr<CTermix> tool = CTermix::create();
    ASSERT_TRUE(tool);
    // The form holder exists from creation on and can be asked whether it is loaded; asking must
    // not load the form.
    EXPECT_FALSE(tool->m_MyForm->IsLoaded());
    EXPECT_TRUE(w.toolkit().messageBoxes.empty());
    EXPECT_TRUE(queryInterface<IToolTalk>(static_cast<IToolTalk*>(tool.get())));
}

}  // namespace
}  // namespace termix
