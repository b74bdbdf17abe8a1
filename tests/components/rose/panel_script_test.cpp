// The panel script language and button definitions: accepted forms and the errors of malformed lines.
#include <gtest/gtest.h>

#include "rose/panel_script.h"

namespace termix::qt {
namespace {

// Feeds short scripts and definition strings to two parsers and compares the buttons and messages
// they return. parsePanelScript reads one button per line, with values given by key or by
// position, and carries on after a line it rejects. MalformedLine runs one three-line script for
// each bad line to check that. parseButtonDefinition reads a single comma-separated definition and
// gives its reason through a string, which may be filled even when a button is returned.
TEST(PanelScript, ReadsKeyedAndPositionalButtonsSkippingCommentsAndBlanks) {
    const auto result = parsePanelScript(
        "# navigation\n"
        "\n"
        "button \"Culture Tips\" picture=tips.bmp left=12 top=-4 tooltip=\"Culture tips\"\r\n"
        "   button Next next.png 3 40 disabled tooltip Go on to the next one   # trailing comment\n"
        "BUTTON Back picture=\"my pics/back.png\" top=9 left=1 enabled=false\n",
        "nav.txt");
    EXPECT_TRUE(result.errors.isEmpty()) << result.errors.join('\n').toStdString();
    ASSERT_EQ(result.buttons.size(), 3u);
    const ButtonSpec& tips = result.buttons[0];
    EXPECT_EQ(tips.name, "Culture Tips");
    EXPECT_EQ(tips.picture, "tips.bmp");
    EXPECT_EQ(tips.left, 12);
    EXPECT_EQ(tips.top, -4);
    EXPECT_TRUE(tips.enabled);
    EXPECT_EQ(tips.toolTip, "Culture tips");
    EXPECT_EQ(tips.line, 3);
    const ButtonSpec& next = result.buttons[1];
    EXPECT_EQ(next.picture, "next.png");
    EXPECT_EQ(next.left, 3);
    EXPECT_EQ(next.top, 40);
    EXPECT_FALSE(next.enabled);
    // Without quotes, the tooltip takes the rest of the line up to the #, with the blanks before
    // it removed.
    EXPECT_EQ(next.toolTip, "Go on to the next one");
    EXPECT_EQ(result.buttons[2].picture, "my pics/back.png");
    EXPECT_FALSE(result.buttons[2].enabled);
}

struct BadLine {
    const char* line;
    const char* reason;  // a fragment of the reported problem
};

class MalformedLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(MalformedLine, IsReportedWithFileAndLineAndTheRestIsKept) {
    const QString text = QStringLiteral("button A a.png 1 2\n%1\nbutton B b.png 3 4\n").arg(QString::fromUtf8(GetParam().line));
    const auto result = parsePanelScript(text, "/lesson/interface/nav.txt");
    ASSERT_EQ(result.errors.size(), 1) << result.errors.join('\n').toStdString();
    EXPECT_TRUE(result.errors[0].startsWith("/lesson/interface/nav.txt:2: ")) << result.errors[0].toStdString();
    EXPECT_TRUE(result.errors[0].contains(QString::fromUtf8(GetParam().reason))) << result.errors[0].toStdString();
    ASSERT_EQ(result.buttons.size(), 2u);
    EXPECT_EQ(result.buttons[0].name, "A");
    EXPECT_EQ(result.buttons[1].name, "B");
}

INSTANTIATE_TEST_SUITE_P(
    Lines, MalformedLine,
    ::testing::Values(BadLine{"knob X x.png 1 2", "unknown command"}, BadLine{"button", "no name"},
                      BadLine{"button X", "no picture"}, BadLine{"button X x.png 5", "no top"},
                      BadLine{"button X x.png five 6", "left must be a whole number"},
                      BadLine{"button X picture=x.png left=1 top=2 colour=red", "unknown field"},
                      BadLine{"button X x.png 1 2 3", "unexpected '3'"},
                      BadLine{"button \"X x.png 1 2", "not closed"},
                      BadLine{"button X x.png 1 2 enabled=maybe", "enabled must be"},
                      BadLine{"button X ../../etc/secret.png 1 2", "outside the script folder"},
                      BadLine{"button X /etc/secret.png 1 2", "outside the script folder"},
                      BadLine{"button A again.png 1 2", "already defined on line 1"}));

TEST(ButtonDefinition, ReadsKindPictureAndPlace) {
    QString why;
    const auto buttonSpec = parseButtonDefinition("btnPrint", "109,print.bmp,-5,300", &why);
    ASSERT_TRUE(buttonSpec);
    EXPECT_TRUE(why.isEmpty());
    EXPECT_EQ(buttonSpec->name, "btnPrint");
    EXPECT_EQ(buttonSpec->picture, "print.bmp");
    EXPECT_EQ(buttonSpec->left, -5);
    EXPECT_EQ(buttonSpec->top, 300);
}

TEST(ButtonDefinition, KeepsCommasInThePictureAndToleratesABadPlace) {
    QString why;
    auto buttonSpec = parseButtonDefinition("b", "109,a,b.bmp,1,2", &why);
    ASSERT_TRUE(buttonSpec);
    // The kind ends at the first comma and the place takes the last two fields, so whatever lies
    // between is the picture, commas included.
    EXPECT_EQ(buttonSpec->picture, "a,b.bmp");
    buttonSpec = parseButtonDefinition("b", "109,x.bmp,left,2", &why);
    ASSERT_TRUE(buttonSpec);
    // A coordinate that is no number becomes 0 and is reported, but the button is kept; too few
    // fields give no button.
    EXPECT_EQ(buttonSpec->left, 0);
    EXPECT_FALSE(why.isEmpty());
    EXPECT_FALSE(parseButtonDefinition("b", "109,x.bmp", &why));
}

}  // namespace
}  // namespace termix::qt
