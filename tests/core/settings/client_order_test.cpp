// The whole "Client" section with every key set: every control call in its order, and the stored values.
#include "client_keys.h"
#include "fakes/fake_picture.h"
#include "settings_fixture.h"

namespace termix {
namespace {

// Loads the section with the complete key list and checks both outcomes: the calls the fake
// controls record, and the values kept for later in the tool and in modTermix. The settings and
// picture files must be in place before LoadClientSection, which reads the keys and asks the
// toolkit for the files as it goes. All controls write to one log, so a call that moves in front
// of another fails the first test even if the controls end up in the same state.
TEST_F(SettingsTest, ClientSectionCallsEveryControlInOrder) {
    // Each key is set, so optional calls that depend on a key being present appear in the log as
    // well.
    for (const auto& [key, value] : allClientKeys()) set(key, value);
    // The path is the tool folder plus the bare name from the key. The file is used twice: loaded
    // as the window's pointer picture, and opened as a cursor, for which the log shows the handle
    // 2001.
    w.toolkit().addPictureFile(u"/lesson/tool/hot.cur", 32, 32);
    // The size agrees with the width and height given for pictrans, 180 by 50.
    w.toolkit().addPictureFile(u"/lesson/tool/trans.bmp", 180, 50);
    // For the buttons the section only asks whether the file exists and passes its name on to
    // DefineButton, so no LoadPicture line follows for them.
    w.toolkit().addPictureFile(u"/lesson/tool/play.bmp", 40, 30);
    w.toolkit().addPictureFile(u"/lesson/tool/play2.bmp", 40, 30);
    w.toolkit().addPictureFile(u"/lesson/tool/play3.bmp", 40, 30);
    w.toolkit().addPictureFile(u"/lesson/tool/stop.bmp", 40, 30);
    w.toolkit().addPictureFile(u"/lesson/tool/on.bmp", 40, 30);
    w.toolkit().addPictureFile(u"/lesson/tool/off.bmp", 40, 30);
    w.toolkit().addPictureFile(u"/lesson/tool/print.bmp", 40, 30);
    // The lines recorded during this call are what the comparison below sees, in the order they
    // were made.
    EXPECT_TRUE(tool->LoadClientSection(settings()));
    // Lines with "->" are reads with their result, the others are writes or calls. Some values are
    // derived: the list has a scroll bar, so its width of 17 becomes RightMargin, while the
    // sentence pane has none and gets no such line. Its LeftMargin of 90 comes from no key in the
    // list. LoadForm comes before the buttons are defined, each button is defined before its
    // tooltip and state are set, and ShowForm comes last. SetButtonState appears only for disabled
    // buttons, here btnPlayList1, btnPlayList3 and btnTransOff.
    EXPECT_THAT(w.lines(), testing::ElementsAreArray({
        "rosBackground.LabelFont=2",
        "rosBackground.LabelFontSize=10",
        "rosBackground.LabelBold=true",
        "rosBackground.LabelItalic=true",
        "rosBackground.ForeColor=16711680",
        "rosBackground.AddLabel(5,6,\"Title\")",
        "toolkit.FileExists(\"/lesson/tool/hot.cur\")->true",
        "toolkit.LoadPicture(\"/lesson/tool/hot.cur\")",
        "frmTermix.MouseIcon=null",
        "frmTermix.LoadCursorFromFileA(\"/lesson/tool/hot.cur\")->2001",
        "RivetList.ZOrder(0)",
        "RivetList.Left=70",
        "RivetList.LeftMargin=30",
        "RivetList.Top=9",
        "RivetList.TopMargin=40",
        "RivetList.Width=200",
        "RivetList.Height=100",
        "RivetList.BottomMargin=0",
        "RivetList.HasVScrollBar=true",
        "RivetList.HasVScrollBar->true",
        "RivetList.ScrollBarWidth->17",
        "RivetList.RightMargin=17",
        "toolkit.createFont()",
        "RivetList.Font=null",
        "RivetList.LinkSwitch1=0",
        "RivetList.LinkSwitch2=1",
        "RivetList.LinkSwitch3=0",
        "RivetList.HiliteColor=255",
        "frmTermix.Picture->null",  // no window picture: nothing is cut, the pane keeps its own background
        "RivetList.BackPicture=null",
        "rivetSent.ZOrder(0)",
        "rivetSent.Left=80",
        "rivetSent.LeftMargin=90",
        "rivetSent.Top=120",
        "rivetSent.TopMargin=0",
        "rivetSent.Width=210",
        "rivetSent.Height=60",
        "rivetSent.BottomMargin=0",
        "rivetSent.HasVScrollBar=false",
        "rivetSent.HasVScrollBar->false",
        "rivetSent.LinkSwitch1=0",
        "rivetSent.LinkSwitch2=0",
        "frmTermix.Picture->null",  // no window picture: nothing is cut, the pane keeps its own background
        "rivetSent.BackPicture=null",
        "picTrans.Left=60",
        "picTrans.Top=190",
        "picTrans.Width=180",
        "picTrans.Height=50",
        "toolkit.FileExists(\"/lesson/tool/trans.bmp\")->true",
        "toolkit.LoadPicture(\"/lesson/tool/trans.bmp\")",
        "picTrans.Picture=null",
        "picTrans.Visible=false",
        "lblTransHeading.Left=1",
        "lblTransHeading.Top=2",
        "lblTransHeading.Width=3",
        "lblTransHeading.Height=4",
        "lblTransHeading.FontName=\"Tahoma\"",
        "lblTransHeading.FontSize=11",
        "lblTransHeading.FontBold=true",
        "lblTransHeading.Caption=\"Translation\"",
        "lblTransHeading.Visible=true",
        "lblTrans.Left=5",
        "lblTrans.Top=6",
        "lblTrans.Width=7",
        "lblTrans.Height=8",
        "lblTrans.Visible=true",
        "Sr_VisInterface.ZOrder(0)",
        "Sr_VisInterface.Left=280",
        "Sr_VisInterface.Top=200",
        "Sr_VisInterface.Width=72",
        "Sr_VisInterface.Height=20",
        "Sr_VisInterface.Visible=true",
        "Sr_VisInterface.MicSwitchTT=\"Mic\"",
        "Sr_VisInterface.PlaybackTT=\"Play\"",
        "Sr_VisInterface.SrSwitchButTT=\"Rec\"",
        "Sr_VisInterface.ShowToolTip=true",
        "Sr_VisInterface.ToolTipTime=3",
        "Sr_VisInterface.ToolTipFontSize=10",
        "Sr_VisInterface.ToolTipFontBold=true",
        "Sr_VisInterface.ToolTipForeColor=1",
        "Sr_VisInterface.ToolTipShadowColor=2",
        "Sr_VisInterface.ToolTipBackColor=3",
        "Sr_VisInterface.SrFeedbackFontName=\"Verdana\"",
        "Sr_VisInterface.SrFeedbackFontSize=9",
        "Sr_VisInterface.SrFeedbackFontBold=false",
        "Sr_VisInterface.SrFeedbackForeColor=4",
        "frmTermix.MouseIcon->null",
        "Sr_VisInterface.MouseIcon=null",
        "Sr_VisInterface.MousePointer=99",
        "SR.RejectionThreshold=3",
        "SR.AbsoluteTimeout=31",
        "SR.RelativeTimeout=21",
        "SR.UtteranceTimeout=2.5",
        "SR.PartialPhraseTimeout=0.75",
        "SR.OutputFileLevel=-10",
        "SR.FireRecogUpdate=true",
        "rosBackground.ScriptFolder=\"/lesson/tool\"",
        "rosBackground.LoadForm(\"Form1\")",
        "rosBackground.ToolTipFontSize=\"10\"",
        "rosBackground.ToolTipForeColor=5",
        "rosBackground.ToolTipShadowColor=6",
        "rosBackground.ToolTipBackColor=7",
        "rosBackground.ToolTipTime=4",
        "rosBackground.ShowToolTip=true",
        "toolkit.FileExists(\"/lesson/tool/play.bmp\")->true",
        "rosBackground.DefineButton(\"btnPlayList1\",\"109,play.bmp,10,-4\")",
        "rosBackground.SetButtonToolTip(\"btnPlayList1\",\"Play once\")",
        "rosBackground.SetButtonState(\"btnPlayList1\",1,true)",
        "toolkit.FileExists(\"/lesson/tool/play2.bmp\")->true",
        "rosBackground.DefineButton(\"btnPlayList2\",\"109,play2.bmp,20,1\")",
        "rosBackground.SetButtonToolTip(\"btnPlayList2\",\"Play twice\")",
        "toolkit.FileExists(\"/lesson/tool/play3.bmp\")->true",
        "rosBackground.DefineButton(\"btnPlayList3\",\"109,play3.bmp,30,2\")",
        "rosBackground.SetButtonToolTip(\"btnPlayList3\",\"Play thrice\")",
        "rosBackground.SetButtonState(\"btnPlayList3\",1,true)",
        "toolkit.FileExists(\"/lesson/tool/stop.bmp\")->true",
        "rosBackground.DefineButton(\"btnStopList\",\"109,stop.bmp,40,3\")",
        "rosBackground.SetButtonToolTip(\"btnStopList\",\"Stop\")",
        "toolkit.FileExists(\"/lesson/tool/on.bmp\")->true",
        "rosBackground.DefineButton(\"btnTransOn\",\"109,on.bmp,50,4\")",
        "rosBackground.SetButtonToolTip(\"btnTransOn\",\"Show\")",
        "toolkit.FileExists(\"/lesson/tool/off.bmp\")->true",
        "rosBackground.DefineButton(\"btnTransOff\",\"109,off.bmp,60,5\")",
        "rosBackground.SetButtonToolTip(\"btnTransOff\",\"Hide\")",
        "rosBackground.SetButtonState(\"btnTransOff\",1,true)",
        "toolkit.FileExists(\"/lesson/tool/print.bmp\")->true",
        "rosBackground.DefineButton(\"btnPrint\",\"109,print.bmp,70,6\")",
        "rosBackground.SetButtonToolTip(\"btnPrint\",\"Print\")",
        "rosBackground.Refresh()",
        "rosBackground.ShowForm(\"Form1\")"}));
    // Reports to the host are kept apart from the call log, so they need their own check: with
    // valid values and all files present there must be none.
    EXPECT_THAT(reports(), testing::IsEmpty());
}

TEST_F(SettingsTest, ClientSectionStoresItsValuesForLaterUse) {
    for (const auto& [key, value] : allClientKeys()) set(key, value);
    // Only the cursor file is added, because the pointer checks at the end depend on it. The other
    // pictures are absent, so this test checks neither the result of the load nor the reports.
    w.toolkit().addPictureFile(u"/lesson/tool/hot.cur", 32, 32);
    tool->LoadClientSection(settings());
    EXPECT_EQ(tool->CtSymbol, u"*");
    // The four marks work as pairs, first with first and second with second: with these values [a]
    // in an example becomes <a>.
    EXPECT_EQ(tool->SentSearchChar1, u"[");
    EXPECT_EQ(tool->SentSearchChar2, u"]");
    EXPECT_EQ(tool->SentReplaceChar1, u"<");
    EXPECT_EQ(tool->SentReplaceChar2, u">");
    // The font keys of the sentence pane end up here and not in a Font call on rivetSent, which is
    // why the call log has none for that pane. The format is kept for the text written later.
    EXPECT_EQ(tool->SentenceFormat.FontName, u"Georgia");
    // The sizes are held as numbers, converted from the text "12" and, for the separator, "9".
    EXPECT_EQ(tool->SentenceFormat.FontSize, 12);
    EXPECT_EQ(tool->SentenceFormat.SeparatorChar, u"|");
    EXPECT_EQ(tool->SentenceFormat.SeparatorFont, u"Symbol");
    EXPECT_EQ(tool->SentenceFormat.SeparatorFontSize, 9);
    // The speech and sound settings go to this state outside the tool object, so they are read
    // through modTermix() and not through tool.
    const modTermixState& mod = modTermix();
    EXPECT_EQ(mod.SrLanguage, u"en-US");
    EXPECT_TRUE(mod.SrMode);
    EXPECT_EQ(mod.PhraseListFile, u"phrases.txt");
    EXPECT_EQ(mod.RightWav, u"right.wav");
    EXPECT_EQ(mod.WrongWav, u"wrong.wav");
    // Zero would mean that no cursor was loaded. The handle's actual number is the fake's own
    // choice, so it is not compared here.
    EXPECT_NE(mod.HotCursor, 0);
    // Only the list gets a font object, so one is created in the whole section. The check must
    // stop the test on failure, because the lines below index fonts[0].
    ASSERT_EQ(w.toolkit().fonts.size(), 1u);
    EXPECT_EQ(w.toolkit().fonts[0]->name, u"Arial");
    EXPECT_EQ(w.toolkit().fonts[0]->size, 14);
    EXPECT_FALSE(w.toolkit().fonts[0]->bold);
    // The pane must hold the very object the toolkit created, not another font with equal values.
    EXPECT_EQ(w.rivet("RivetList").font, w.toolkit().fonts[0]);
    // The speech panel shows the same hot pointer picture as the window.
    ASSERT_TRUE(w.form().mouseIcon);
    // Two null icons would also be equal, so this comparison proves something only after the check
    // above.
    EXPECT_EQ(w.panel().mouseIcon, w.form().mouseIcon);
}

}  // namespace
}  // namespace termix
