// The "Form" section: window size in twips, the background panel, picture and colour.
#include "settings_fixture.h"

namespace termix {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The window is measured at 15 twips to a pixel: 400 * 15 = 6000 and 300 * 15 = 4500. The
// background panel takes the pixels unchanged, and each size is preceded by a move to 0.
TEST_F(SettingsTest, WidthSizesTheWindowInTwipsAndTheBackgroundInPixels) {
    set(u"WIDTH", u"400");
    set(u"HEIGHT", u"300");
    EXPECT_TRUE(tool->LoadFormSection(settings()));
    EXPECT_EQ(w.form().width, 6000);
    EXPECT_EQ(w.form().height, 4500);
    EXPECT_THAT(lines("rosBackground"), ElementsAre("rosBackground.Left=0", "rosBackground.Width=400",
                                                    "rosBackground.Top=0", "rosBackground.Height=300"));
}

TEST_F(SettingsTest, PanelWidthRoundsHalvesToEvenWhileTheWindowUsesTheNumber) {
    set(u"WIDTH", u"400.5");
    set(u"HEIGHT", u"401.5");
    tool->LoadFormSection(settings());
    EXPECT_FLOAT_EQ(w.form().width, 6007.5f);
    EXPECT_THAT(lines("rosBackground"), ElementsAre("rosBackground.Left=0", "rosBackground.Width=400",
                                                    "rosBackground.Top=0", "rosBackground.Height=402"));
}

// The window takes 40000 * 15 = 600000, but 40000 is above the 16-bit limit of 32767 for the
// panel. Left is written before that conversion fails, so it is the one line logged.
TEST_F(SettingsTest, WidthBeyondSixteenBitsSizesOnlyTheWindow) {
    set(u"WIDTH", u"40000");
    tool->LoadFormSection(settings());
    EXPECT_EQ(w.form().width, 600000);
    EXPECT_THAT(lines("rosBackground"), ElementsAre("rosBackground.Left=0"));
}

// The key being present is enough to move the panel to 0. The text itself then fails to convert,
// and this is not reported.
TEST_F(SettingsTest, WidthThatIsNoNumberStillMovesTheBackgroundToTheLeft) {
    const float before = w.form().width;
    set(u"WIDTH", u"wide");
    tool->LoadFormSection(settings());
    EXPECT_EQ(w.form().width, before);
    EXPECT_THAT(lines("rosBackground"), ElementsAre("rosBackground.Left=0"));
    EXPECT_THAT(reports(), IsEmpty());
}

TEST_F(SettingsTest, BackColorInDecimalOrHexadecimal) {
    for (const char16_t* text : {u"255", u"&HFF", u"&H000000FF"}) {
        // Reset for each spelling, so that a value left by the previous one cannot pass the check.
        w.form().backColor = 0;
        set(u"BACKCOLOR", text);
        tool->LoadFormSection(settings());
        EXPECT_EQ(w.form().backColor, 255);
    }
    set(u"BACKCOLOR", u"red");
    // An unreadable colour leaves the 255 from the loop in place; it neither becomes 0 nor ends
    // the section with an error.
    tool->LoadFormSection(settings());
    EXPECT_EQ(w.form().backColor, 255);
}

// The report names the file as configured, without the tool folder. The step after it still runs:
// 65280 is 255 * 256, pure green.
TEST_F(SettingsTest, MissingPictureIsReportedAsConfiguredAndTheColourStillApplies) {
    set(u"PICTURE", u"back.bmp");
    set(u"BACKCOLOR", u"65280");
    EXPECT_TRUE(tool->LoadFormSection(settings()));
    EXPECT_THAT(reports(), ElementsAre(Report{5, u"back.bmp"}));
    EXPECT_FALSE(w.form().currentPicture());
    EXPECT_EQ(w.form().backColor, 65280);
}

// The configured name is joined to the tool folder, so the file must be registered under its full
// path.
TEST_F(SettingsTest, PictureIsLoadedAndItsPathGoesToTheBackground) {
    w.toolkit().addPictureFile(u"/lesson/tool/back.bmp", 366, 247);
    set(u"PICTURE", u"back.bmp");
    tool->LoadFormSection(settings());
    ASSERT_TRUE(w.form().currentPicture());
    EXPECT_EQ(w.form().currentPicture()->Width(), 366);
    EXPECT_EQ(w.rose("rosBackground").pictureFile, u"/lesson/tool/back.bmp");
    EXPECT_THAT(reports(), IsEmpty());
}

// Here the file exists but its content cannot be loaded. The path still goes to the panel,
// although the window is left without a picture.
TEST_F(SettingsTest, PictureThatCannotBeLoadedStillGivesTheBackgroundItsPath) {
    w.toolkit().addFile(u"/lesson/tool/back.bmp", "not a picture");
    w.toolkit().markUnloadable(u"/lesson/tool/back.bmp");
    set(u"PICTURE", u"back.bmp");
    tool->LoadFormSection(settings());
    EXPECT_FALSE(w.form().currentPicture());
    EXPECT_EQ(w.rose("rosBackground").pictureFile, u"/lesson/tool/back.bmp");
}

TEST_F(SettingsTest, SettingsWithoutFormKeysChangeNothing) {
    set(u"toolbar", u"toolbar.txt");
    tool->LoadFormSection(settings());
    EXPECT_THAT(lines("rosBackground"), IsEmpty());
    // Property writes are logged with "=", so this rules out writes to the window while other
    // kinds of lines may appear.
    for (const auto& line : lines("frmTermix")) EXPECT_THAT(line, testing::Not(testing::HasSubstr("=")));
    EXPECT_THAT(reports(), IsEmpty());
}

// An absent key and a key with an empty value look the same to the caller of ReadSetting.
TEST_F(SettingsTest, ReadSettingIgnoresLetterCaseAndGivesEmptyForAbsentKeys) {
    set(u"TOOLTIPTIME", u"5");
    EXPECT_EQ(tool->ReadSetting(settings(), u"tooltiptime"), u"5");
    EXPECT_EQ(tool->ReadSetting(settings(), u"nothing.here"), u"");
}

}  // namespace
}  // namespace termix
