// The doubles behave as the real parts do where the system's tests rely on it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "controls/services.h"
#include "fakes/fake_world.h"

namespace termix::fakes {
namespace {

using ::testing::ElementsAre;

// Checks the fakes on their own, so that tests built on them can rely on their behaviour: GDI
// objects, windows, buttons, the speech control, files, text positions, printing and the manager.
// State is set up through helpers such as addWindow, addFile or failOn, then exercised through the
// interface that the program uses. Most tests build one fake directly; the last goes through
// FakeWorld and the installed services.
TEST(FakeGdi, BitmapCompatibleWithAFreshMemoryContextIsMonochrome) {
    FakeGdi gdi;
    const HDC dc = gdi.CreateCompatibleDC(0);
    const HBITMAP mono = gdi.CreateCompatibleBitmap(dc, 4, 4);
    const HBITMAP screen = gdi.CreateCompatibleBitmap(0, 4, 4);
    EXPECT_EQ(gdi.bitmap(mono)->bitsPerPixel, 1);
    EXPECT_EQ(gdi.bitmap(screen)->bitsPerPixel, 32);
}

// Cuts an 8 by 6 piece out of a larger bitmap and follows every handle until it is released, so a
// leaked context or bitmap shows in the live counts.
TEST(FakeGdi, ClipCopiesThePixelsAndLeavesNothingBehind) {
    FakeGdi gdi;
    // Gives each pixel a value that tells its position, so a shifted copy cannot pass: (10,20)
    // gives 10020.
    const auto colour = [](int32_t x, int32_t y) { return static_cast<uint32_t>(x * 1000 + y); };
    const HBITMAP source = gdi.createBitmap(64, 48, colour);
    {
        const HDC from = gdi.CreateCompatibleDC(0);
        const HDC to = gdi.CreateCompatibleDC(0);
        const HGDIOBJ oldFrom = gdi.SelectObject(from, source);
        // Created from a context that already has the source selected; a fresh memory context
        // would yield a monochrome bitmap and lose the colours.
        const HBITMAP clip = gdi.CreateCompatibleBitmap(from, 8, 6);
        const HGDIOBJ oldTo = gdi.SelectObject(to, clip);
        ASSERT_TRUE(gdi.BitBlt(to, 0, 0, 8, 6, from, 10, 20, SRCCOPY));
        EXPECT_FALSE(gdi.DeleteObject(clip)) << "a selected bitmap cannot be deleted";
        // The old bitmaps go back in before the contexts are deleted, which frees clip for the
        // picture that takes it over.
        gdi.SelectObject(to, oldTo);
        gdi.SelectObject(from, oldFrom);
        EXPECT_TRUE(gdi.DeleteDC(to));
        EXPECT_TRUE(gdi.DeleteDC(from));
        EXPECT_EQ(gdi.pixel(clip, 0, 0), colour(10, 20));
        // The far corner of the clip: 10 + 7 = 17 and 20 + 5 = 25.
        EXPECT_EQ(gdi.pixel(clip, 7, 5), colour(17, 25));

        Picture picture;
        // Passing true hands ownership of clip to the picture, so the bitmap goes away with it at
        // the end of the scope and the live count falls from 2 to 1, leaving the source.
        ASSERT_EQ(gdi.OleCreatePictureIndirect(PICTDESC{20, 1, clip, 0}, true, &picture), S_OK);
        EXPECT_EQ(picture->Width(), 8);
        EXPECT_EQ(gdi.liveBitmaps(), 2);
    }
    EXPECT_EQ(gdi.liveBitmaps(), 1);
    EXPECT_EQ(gdi.liveDCs(), 0);
}

// The first selection returns the stock bitmap it replaces. The second returns 0, because the
// bitmap is still held by the first context.
TEST(FakeGdi, BitmapSelectedInOneContextCannotBeSelectedInAnother) {
    FakeGdi gdi;
    const HBITMAP b = gdi.createBitmap(2, 2);
    const HDC one = gdi.CreateCompatibleDC(0), two = gdi.CreateCompatibleDC(0);
    EXPECT_EQ(gdi.SelectObject(one, b), FakeGdi::kStockBitmap);
    EXPECT_EQ(gdi.SelectObject(two, b), 0);
}

struct FindCase {
    std::optional<std::u16string> title;
    int expected;  // index into {untitled, "Doc", "doc"}, -1 for none
};
class FakeWindowSystemFind : public ::testing::TestWithParam<FindCase> {};

// The class name is compared without regard to case, the title with regard to it. A missing title
// accepts any window of the class and so finds the first one, whereas an empty title finds the
// untitled one; in this set-up both are index 0. "Do" finds nothing, since a prefix is not enough.
TEST_P(FakeWindowSystemFind, MatchesTheTitleExactly) {
    FakeWindowSystem os;
    const HWND parent = os.addWindow(0, u"Frame");
    os.addWindow(parent, u"Other", u"");
    const HWND windows[] = {os.addWindow(parent, u"MDIClient", u""), os.addWindow(parent, u"MDIClient", u"Doc"),
                            os.addWindow(parent, u"MDIClient", u"doc")};
    const HWND found = os.FindWindowEx(parent, 0, u"mdiclient", GetParam().title);
    EXPECT_EQ(found, GetParam().expected < 0 ? 0 : windows[GetParam().expected]);
}

INSTANTIATE_TEST_SUITE_P(Titles, FakeWindowSystemFind,
                         ::testing::Values(FindCase{std::nullopt, 0}, FindCase{u"", 0}, FindCase{u"Doc", 1},
                                           FindCase{u"doc", 2}, FindCase{u"Do", -1}));

TEST(FakeWindowSystem, ReparentsAndKeepsStyleWords) {
    FakeWindowSystem os;
    const HWND host = os.addWindow(0, u"Frame");
    const HWND first = os.addWindow(host, u"MDIClient");
    const HWND second = os.addWindow(host, u"MDIClient");
    const HWND form = os.addWindow(0, u"TermixForm", u"", 0, WS_EX_APPWINDOW);
    // The search starts after the given child, so passing first yields second.
    EXPECT_EQ(os.FindWindowEx(host, first, u"MDIClient", std::nullopt), second);
    // SetParent returns the previous parent, with kDesktop standing for a window that had none.
    EXPECT_EQ(os.SetParent(form, first), FakeWindowSystem::kDesktop);
    EXPECT_EQ(os.SetParent(form, second), first);
    // The return value is the old style word; the new one is visible through GetWindowLong.
    EXPECT_EQ(os.SetWindowLong(form, GWL_EXSTYLE, WS_EX_MDICHILD), WS_EX_APPWINDOW);
    EXPECT_EQ(os.GetWindowLong(form, GWL_EXSTYLE), WS_EX_MDICHILD);
    // 0x7777 is no window of this fake, so the call reports failure with 0.
    EXPECT_EQ(os.SetParent(form, 0x7777), 0);
}

// press() returns whether the click took effect, and the handler runs just in that case: Back
// exists but is not enabled, and Nowhere was never in the script.
TEST(FakeRose, PressesOnlyExistingEnabledButtons) {
    FakeToolkit toolkit;
    toolkit.addFile(u"/i/nav.txt", "button Next\nbutton Back\n# comment\n");
    FakeRose rose({}, &toolkit);
    std::vector<std::u16string> pressed;
    rose.bindEvents({[&](const std::u16string& n, const std::u16string&) { pressed.push_back(n); }, {}, {}});

    rose.LoadScript(u"/i/nav.txt");
    rose.SetButtonState(u"Back", 1, true);

    EXPECT_TRUE(rose.press(u"Next"));
    EXPECT_FALSE(rose.press(u"Back"));
    EXPECT_FALSE(rose.press(u"Nowhere"));
    EXPECT_THAT(pressed, ElementsAre(u"Next"));
    EXPECT_FALSE(rose.IsButtonEnabled(u"Back"));
    EXPECT_EQ(rose.GetButtonState(u"Back"), 1);
    EXPECT_THROW(rose.LoadScript(u"/i/missing.txt"), Failure);
}

TEST(FakeKestoRecoX, KeepsTheEngineFlagsAsTheControlDoes) {
    FakeKestoRecoX sr;
    int finished = 0;
    sr.bindEvents({{}, {}, {}, {}, [&](int32_t, int32_t) { ++finished; }, {}});
    ASSERT_TRUE(sr.StartRecord(u"/tmp/t.wav", 0));
    sr.PlayFile(u"/a/1.wav");
    // Recording and playing are separate bits that can be set together; each stop call clears its
    // own.
    EXPECT_EQ(sr.EngineStatus(), kEngineRecording | kEnginePlaying);
    int32_t ignored = 0;
    sr.StopRecord(ignored);
    sr.StopPlay();
    EXPECT_EQ(sr.EngineStatus(), 0);
    // Stopping playback by hand raises no finished event; finishPlayback(), which stands for
    // reaching the end, does.
    EXPECT_EQ(finished, 0);
    sr.PlayFile(u"/a/2.wav");
    sr.finishPlayback(1);
    EXPECT_EQ(sr.EngineStatus(), 0);
    EXPECT_EQ(finished, 1);
    sr.startRecordResult = false;
    // A refused start must not leave the recording bit set.
    EXPECT_FALSE(sr.StartRecord(u"/tmp/t.wav", 1));
    EXPECT_EQ(sr.EngineStatus(), 0);
}

// A missing file fails with 53 on its own, while a planned failure is thrown for a file that
// exists and leaves it in place.
TEST(FakeToolkit, KillFailsForMissingFilesAndRemovesExistingOnes) {
    FakeToolkit toolkit;
    toolkit.addFile(u"/t/a.wav");
    toolkit.addFile(u"/t/busy.wav");
    toolkit.failKill(u"/t/busy.wav", Failure(75));
    toolkit.Kill(u"/t/a.wav");
    EXPECT_FALSE(toolkit.FileExists(u"/t/a.wav"));
    try {
        toolkit.Kill(u"/t/a.wav");
        FAIL();
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), 53);
    }
    EXPECT_THROW(toolkit.Kill(u"/t/busy.wav"), Failure);
    EXPECT_TRUE(toolkit.FileExists(u"/t/busy.wav"));
}

TEST(FakeRivetText, LinesCountLineBreaksBeforeThePosition) {
    FakeRivetText list;
    list.setText(u"one\r\ntwo\r\nthree");
    list.setCharPosition(4);  // the line feed of the first break
    EXPECT_EQ(list.CharLine(), 0);
    list.setCharPosition(5);
    EXPECT_EQ(list.CharLine(), 1);
    list.setViewPosition(10);
    EXPECT_EQ(list.TopLine(), 2);
    list.ScrollLines(-5);
    EXPECT_EQ(list.TopLine(), 0);
    // The end position is inclusive, and one beyond the text is cut back to its end.
    EXPECT_EQ(list.RangeText(5, 7), u"two");
    EXPECT_EQ(list.RangeText(10, 99), u"three");
}

// The last argument of failOn limits the failure to one call: "a" throws and is not kept as
// printed, "b" goes through.
TEST(FakeBase, PlannedFailureCanBeLimitedToSomeCalls) {
    FakePrintLibrary print;
    print.failOn("PrintDocString", Failure(482, u"Printer error"), 1);
    EXPECT_THROW(print.PrintDocString(1, "a"), Failure);
    print.PrintDocString(1, "b");
    ASSERT_EQ(print.printed.size(), 1u);
    EXPECT_EQ(print.printed[0].text, "b");
}

TEST(FakeManager, RecordsEveryOperationAndHandsOutItsContents) {
    recording::CallLog log;
    auto mgr = FakeManager::create(log);
    mgr->setSetting(u"WIDTH", u"300");
    // The planned result replaces the answer of GetRules, but the call is still logged and its out
    // pointer stays null.
    mgr->failWith("GetRules", E_FAIL);

    EXPECT_EQ(mgr->ReportError(nullptr, 5, u"back.bmp"), S_OK);
    std::u16string help = u"Help";
    int32_t update = 1, close = 0;
    Variant topic(u"help01"), none = Variant::omitted();
    mgr->LaunchTool(help, update, topic);
    // An omitted Variant leaves no trace in the text, so this line ends after the 0.
    mgr->LaunchTool(help, close, none);
    ComPtr<IUnknown> settings, rules;
    EXPECT_EQ(mgr->GetSettings(nullptr, settings.put()), S_OK);
    EXPECT_EQ(mgr->GetRules(nullptr, rules.put()), E_FAIL);
    std::u16string temp;
    mgr->GetFolder(u"termix", u"Temp", &temp);

    EXPECT_THAT(log.lines(), ElementsAre("mgr ReportError(5,\"back.bmp\")", "mgr LaunchTool(\"Help\",1,\"help01\")",
                                         "mgr LaunchTool(\"Help\",0)", "mgr GetSettings()", "mgr GetRules()",
                                         "mgr GetFolder(\"termix\",\"Temp\")"));
    auto collection = queryInterface<IStringCollection>(settings.get());
    ASSERT_TRUE(collection);
    std::u16string width;
    // The setting was stored as WIDTH; the lookup ignores case.
    EXPECT_EQ(collection->Item(Variant(u"width"), &width), S_OK);
    EXPECT_EQ(width, u"300");
    EXPECT_FALSE(rules);
    EXPECT_EQ(temp, u"/tmp/termix/");
}

// S_OK alone does not promise a usable collection: the settings pointer can be null, and the rules
// object can lack IStringCollection. A caller has to check both.
TEST(FakeManager, HandsOutNothingOrAnObjectThatIsNoCollection) {
    recording::CallLog log;
    auto mgr = FakeManager::create(log);
    mgr->settingsNothing();
    mgr->rulesNotACollection();
    ComPtr<IUnknown> settings, rules;
    EXPECT_EQ(mgr->GetSettings(nullptr, settings.put()), S_OK);
    EXPECT_EQ(mgr->GetRules(nullptr, rules.put()), S_OK);
    EXPECT_FALSE(settings);
    ASSERT_TRUE(rules);
    EXPECT_FALSE(queryInterface<IStringCollection>(rules.get()));
}

TEST(FakeWorld, ConfiguresAControlAsSoonAsTheWindowCreatesIt) {
    FakeWorld w;
    // Registered before the control exists; the function runs when createKestoRecoX makes "SR", in
    // time for its first call.
    w.configure<FakeKestoRecoX>("SR", [](FakeKestoRecoX& sr) { sr.connectResult = false; });
    auto form = services().controls->createForm(u"frmTermix", 366, 247);
    auto sr = services().controls->createKestoRecoX(*form, u"SR");
    EXPECT_FALSE(sr->ConnectEngine(u"en-US", 1));
    // The fake form keeps its width scaled by 15, so 366 becomes 5490.
    EXPECT_EQ(w.form().width, 366 * 15.0f);
    EXPECT_THAT(w.lines(), ElementsAre("SR.ConnectEngine(\"en-US\",1)->false"));
}

}  // namespace
}  // namespace termix::fakes
