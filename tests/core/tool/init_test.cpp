// Init: the manager, embedding in the host's document area, the settings sequence and its reports.
#include "content/mod_termix.h"
#include "tool_fixture.h"

namespace termix {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Runs the tool's Init against a fake host and checks what it leaves behind: the window's parent
// and style bits, the folder fields of modTermix(), the temporary wave file name and the errors
// sent to the manager. Settings and failures are arranged before the call, because Init reads them
// while it runs. The result flag and the HRESULT are separate answers. A broken settings sequence
// still gives VARIANT_TRUE, an unexpected error gives VARIANT_FALSE with S_OK, and an unusable
// manager gives a failed HRESULT.
TEST_F(ToolTest, InitEmbedsTheWindowInTheDocumentArea) {
    usableSettings();
    EXPECT_EQ(init(), VARIANT_TRUE);
    EXPECT_EQ(lastStatus(), S_OK);
    const HWND own = w.form().handle;
    const auto* window = w.windows().window(own);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->parent, w.mdiClient());
    EXPECT_TRUE(window->style & WS_CHILD);
    EXPECT_FALSE(window->exStyle & WS_EX_APPWINDOW);
    EXPECT_TRUE(window->exStyle & WS_EX_MDICHILD);
    EXPECT_THAT(reports(), IsEmpty());
    EXPECT_EQ(tool->m_ToolID, toolId);
}

TEST_F(ToolTest, InitLooksForAnUntitledMdiClientThenReparentsThenStyles) {
    usableSettings();
    init();
    const auto os = w.linesFor({"os"});
    // Must stop the test here when the log is short, since the range begin() to begin() + 6 below
    // would otherwise run past the end.
    ASSERT_GE(os.size(), 6u);
    // The first call is matched with its arguments, because the search must start at the host's
    // window and ask for an empty title. Each SetWindowLong follows its own GetWindowLong, so a
    // style word is read, changed and written back rather than overwritten.
    EXPECT_THAT(std::vector<std::string>(os.begin(), os.begin() + 6),
                ElementsAre(testing::StartsWith("os.FindWindowEx(" + std::to_string(w.parentHwnd()) +
                                                ",0,\"MDIClient\",\"\")"),
                            testing::StartsWith("os.SetParent("), testing::StartsWith("os.GetWindowLong("),
                            testing::StartsWith("os.SetWindowLong("), testing::StartsWith("os.GetWindowLong("),
                            testing::StartsWith("os.SetWindowLong(")));
}

TEST_F(ToolTest, InitKeepsOtherExtendedStyleBits) {
    usableSettings();
    w.quiet([&] { w.factory().configure<fakes::FakeForm>("frmTermix", [&](fakes::FakeForm& f) {
        // Preset before Init runs, so there is one bit to remove and one unrelated bit to keep.
        // The value goes from 0x40100 to 0x140: WS_EX_APPWINDOW (0x40000) is cleared,
        // WS_EX_MDICHILD (0x40) is added and 0x100 survives.
        w.windows().SetWindowLong(f.handle, GWL_EXSTYLE, WS_EX_APPWINDOW | 0x100);
    }); });
    init();
    EXPECT_EQ(w.windows().window(w.form().handle)->exStyle, 0x100 | WS_EX_MDICHILD);
}

TEST_F(ToolTest, InitWithoutDocumentAreaLeavesATopLevelWindowAndLoadsTheSettings) {
    usableSettings();
    // A frame without child windows, so the search for an MDIClient finds nothing and embedding is
    // skipped.
    const HWND bareFrame = w.windows().addWindow(0, u"HostFrame");
    EXPECT_EQ(init(bareFrame), VARIANT_TRUE);
    const auto* window = w.windows().window(w.form().handle);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->parent, 0);
    EXPECT_FALSE(window->style & WS_CHILD);
    // Checks the whole window log, since a style write without a new parent would also leave the
    // window half converted.
    for (const auto& line : w.linesFor({"os"})) {
        EXPECT_THAT(line, testing::Not(testing::StartsWith("os.SetParent")));
        EXPECT_THAT(line, testing::Not(testing::StartsWith("os.SetWindowLong")));
    }
    EXPECT_THAT(reports(), IsEmpty());
    // A filled folder field shows that the settings sequence still ran after the embedding was
    // skipped.
    EXPECT_EQ(modTermix().ToolFolder, u"/lesson/tool/");
}

TEST_F(ToolTest, InitAsksForSettingsAndFoldersInOrder) {
    usableSettings();
    init();
    const auto mgr = w.linesFor({"mgr"});
    // ElementsAre fixes both the order and the number of manager calls, so an added or repeated
    // request fails here. The last call carries the tool ID that was given to Init.
    EXPECT_THAT(mgr, ElementsAre("mgr GetSettings()", "mgr GetToolFolder()", "mgr GetInterfaceFolder()",
                                 "mgr GetAudioFolder()", "mgr GetSpeechFolder()", "mgr GetFolder(\"Termix1\",\"Temp\")"));
    const modTermixState& mod = modTermix();
    EXPECT_EQ(mod.InterfaceFolder, u"/lesson/interface/");
    EXPECT_EQ(mod.AudioFolder, u"/lesson/audio/");
    EXPECT_EQ(mod.SpeechFolder, u"/lesson/speech/");
    // The cast matters: an object with several interfaces can have a different address for each,
    // and the manager must be given the IToolTalk one.
    for (IUnknown* sender : w.manager().senders) EXPECT_EQ(sender, static_cast<IToolTalk*>(tool.get()));
}

TEST_F(ToolTest, TemporaryWaveFileIsTempFolderGuidAndWav) {
    usableSettings();
    // Queued before init(), which takes the GUID while it builds the name. The fields are written
    // one after another: 0A1B2C3D, 4E5F, 6A7B, then the eight bytes with two digits each.
    w.system().guids.push_back({0x0A1B2C3D, 0x4E5F, 0x6A7B, {0x8C, 0x9D, 0xA4, 0xB5, 0xC6, 0xD7, 0xE8, 0xF9}});
    init();
    EXPECT_EQ(modTermix().TempWaveFile, u"/tmp/termix/0A1B2C3D4E5F6A7B8C9DA4B5C6D7E8F9.wav");
}

TEST_F(ToolTest, TemporaryWaveFileWithoutGuidIsTempFolderAndWav) {
    usableSettings();
    w.system().guidStatus = E_FAIL;
    init();
    // The failed GUID call adds an empty name between the folder and the extension. Init does not
    // count this as an error, so nothing is reported.
    EXPECT_EQ(modTermix().TempWaveFile, u"/tmp/termix/.wav");
    EXPECT_THAT(reports(), IsEmpty());
}

TEST_F(ToolTest, EmptySettingsReportThreeTimesAndInitStillSucceeds) {
    EXPECT_EQ(init(), VARIANT_TRUE);
    // One cause gives three reports in a fixed order. The sequence ends at the empty collection,
    // which is why GetToolFolder is not asked for below.
    EXPECT_THAT(reports(), ElementsAre(Report{0, u"Empty Collection"}, Report{11, u""}, Report{11, u""}));
    EXPECT_THAT(w.linesFor({"mgr"}), testing::Contains("mgr GetSettings()"));
    EXPECT_THAT(w.linesFor({"mgr"}), testing::Not(testing::Contains("mgr GetToolFolder()")));
}

TEST_F(ToolTest, MissingToolbarKeyStopsTheSequence) {
    // The later keys are present on purpose: if the sequence went on after the missing toolbar
    // key, the navigation panel log and HelpToolID would show it.
    w.manager().setSetting(u"nav", u"nav.txt");
    w.manager().setSetting(u"help", u"HelpTool");
    EXPECT_EQ(init(), VARIANT_TRUE);
    EXPECT_THAT(reports(), ElementsAre(Report{5, u"Toolbar script file"}, Report{0, u"Toolbar"}, Report{11, u""}));
    EXPECT_THAT(w.linesFor({"rosNav"}), IsEmpty());
    EXPECT_THAT(w.linesFor({"RivetList"}), IsEmpty());
    EXPECT_EQ(tool->HelpToolID, u"");
}

TEST_F(ToolTest, MissingNavKeyReportsNavigation) {
    w.manager().setSetting(u"toolbar", u"toolbar.txt");
    // The toolbar file has to exist so that the toolbar section passes and the navigation section
    // is the first to fail.
    w.toolkit().addFile(u"/lesson/interface/toolbar.txt");
    init();
    EXPECT_THAT(reports(), ElementsAre(Report{5, u"Nav script file"}, Report{0, u"Navigation"}, Report{11, u""}));
}

TEST_F(ToolTest, SettingsThatAreNothingOrNoCollectionFailTheSequence) {
    for (int kind = 0; kind < 2; ++kind) {
        // Each case gets its own world and tool, so the second starts with an empty report list.
        fakes::FakeWorld world;
        auto t = CTermix::create();
        if (kind == 0) world.manager().settingsNothing();
        else world.manager().settingsNotACollection();
        VARIANT_BOOL ok = 0;
        std::u16string id = u"T";
        EXPECT_EQ(t->Init(world.mgr(), id, world.parentHwnd(), &ok), S_OK);
        EXPECT_EQ(ok, VARIANT_TRUE);
        EXPECT_THAT(world.manager().reports, ElementsAre(Report{0, u""}, Report{11, u""})) << kind;
    }
}

TEST_F(ToolTest, FailingManagerCallsInTheSequenceAreReportedWithEmptyText) {
    // These calls stand first, second, fifth and last in the sequence, so the same pair of reports
    // is expected wherever it breaks off.
    for (const char* operation : {"GetSettings", "GetToolFolder", "GetSpeechFolder", "GetFolder"}) {
        fakes::FakeWorld world;
        auto t = CTermix::create();
        // One setting is enough to get past the check for an empty collection. Without it the
        // sequence would end before the folder calls that are meant to fail.
        world.manager().setSetting(u"toolbar", u"toolbar.txt");
        world.manager().failWith(operation, E_FAIL);
        VARIANT_BOOL ok = 0;
        std::u16string id = u"T";
        EXPECT_EQ(t->Init(world.mgr(), id, world.parentHwnd(), &ok), S_OK);
        EXPECT_EQ(ok, VARIANT_TRUE) << operation;
        EXPECT_THAT(world.manager().reports, ElementsAre(Report{0, u""}, Report{11, u""})) << operation;
    }
}

TEST_F(ToolTest, ObjectWithoutManagerInterfaceFailsInitWithoutCrashing) {
    ComPtr<StringCollection> notAManager = StringCollection::create();
    // Starts as true so that the false below proves Init writes the flag even when the call fails.
    VARIANT_BOOL ok = VARIANT_TRUE;
    const HRESULT hr = tool->Init(static_cast<IStringCollection*>(notAManager.get()), toolId, w.parentHwnd(), &ok);
    EXPECT_TRUE(failed(hr));
    EXPECT_EQ(ok, VARIANT_FALSE);
}

TEST_F(ToolTest, UnexpectedErrorInInitIsReportedAndReturnsFalse) {
    usableSettings();
    // The window search comes before the settings sequence, so this failure leaves Init before
    // GetSettings is called.
    w.windows().failOn("FindWindowEx");
    EXPECT_EQ(init(), VARIANT_FALSE);
    EXPECT_EQ(lastStatus(), S_OK);
    EXPECT_THAT(reports(), ElementsAre(Report{0, u"IToolTalk_Init"}));
    EXPECT_THAT(w.linesFor({"mgr"}), testing::Not(testing::Contains("mgr GetSettings()")));
}

TEST_F(ToolTest, ManagerThatRejectsEveryReportStillGetsNoExceptionFromInit) {
    // No settings are stored, so Init has an error to report. When that report is refused too, the
    // failure has to leave as an HRESULT and not as a C++ exception.
    w.manager().failWith("ReportError", E_FAIL);
    VARIANT_BOOL ok = VARIANT_TRUE;
    const HRESULT hr = tool->Init(w.mgr(), toolId, w.parentHwnd(), &ok);
    EXPECT_TRUE(failed(hr));
    EXPECT_EQ(ok, VARIANT_FALSE);
}

}  // namespace
}  // namespace termix
