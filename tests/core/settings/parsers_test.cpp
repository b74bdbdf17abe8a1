// ParseColor and PanelFontIndex: the colour syntax and the background panel's font table.
#include <gtest/gtest.h>

#include "settings/conversions.h"
#include "tool/c_termix.h"
#include "window/frm_termix.h"

namespace termix {
namespace {

struct ColourCase {
    std::u16string text;
    OLE_COLOR colour;
};

class ParseColorTest : public testing::TestWithParam<ColourCase> {};

TEST_P(ParseColorTest, ReadsTheMiddle) { EXPECT_EQ(settings::ParseColor(GetParam().text), GetParam().colour); }

// The first four characters and the last one are dropped unread, so "xxxx12,0,0)" gives 12, while
// "rgb(255,0,0" loses its final 0 and becomes black. Two parts are enough, 1 + 2 * 256 = 513, but
// four give 0. Parts are read leniently and rounded to even, 2.5 to 2 and 3.5 to 4. Above 255 they
// are capped, so 300 counts as 255, but a part beyond 16 bits, such as 40000, makes the colour 0.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseColorTest,
    testing::Values(ColourCase{u"rgb(0,0,0)", 0}, ColourCase{u"rgb(255,0,0)", 255},
                    ColourCase{u"RGB(0,128,255)", 16744448}, ColourCase{u"rgb( 10 , 20 , 30 )", 1971210},
                    ColourCase{u"rgb(300,0,0)", 255}, ColourCase{u"rgb(1,2)", 513}, ColourCase{u"rgb(1,2,3,4)", 0},
                    ColourCase{u"rgb(1,2,)", 0}, ColourCase{u"rgb()", 0}, ColourCase{u"red", 0}, ColourCase{u"", 0},
                    ColourCase{u"rgb(255,0,0", 0}, ColourCase{u"xxxx12,0,0)", 12}, ColourCase{u"rgb(12abc,0,0)", 12},
                    ColourCase{u"rgb(2.5,0,0)", 2}, ColourCase{u"rgb(3.5,0,0)", 4},
                    ColourCase{u"rgb(&HFF,0,&H10)", 255 + 16 * 65536}, ColourCase{u"rgb(40000,0,0)", 0},
                    ColourCase{u"rgb(-1,0,0)", 0}, ColourCase{u"rgb(0,0,255)", 0xFF0000},
                    ColourCase{u"rgb(1,2,3)", 1 + 2 * 256 + 3 * 65536}));

// 1 is both the number of arial and the answer for an unknown name, so " arial" gives 1 whether or
// not blanks are removed; " symbol" is the case that tells.
TEST(PanelFontIndex, ComparesTheLowerCasedName) {
    EXPECT_EQ(settings::PanelFontIndex(u"Times New Roman"), 13);
    EXPECT_EQ(settings::PanelFontIndex(u"WINGDINGS"), 14);
    EXPECT_EQ(settings::PanelFontIndex(u"arial"), 1);
    EXPECT_EQ(settings::PanelFontIndex(u"Courier"), 2);
    EXPECT_EQ(settings::PanelFontIndex(u"courier new"), 3);
    EXPECT_EQ(settings::PanelFontIndex(u"MS Sans Serif"), 7);
    EXPECT_EQ(settings::PanelFontIndex(u"Terminal"), 12);
    EXPECT_EQ(settings::PanelFontIndex(u" arial"), 1);
    EXPECT_EQ(settings::PanelFontIndex(u" symbol"), 1);  // no blanks are removed
    EXPECT_EQ(settings::PanelFontIndex(u"Verdana"), 1);
    EXPECT_EQ(settings::PanelFontIndex(u""), 1);
}

}  // namespace
}  // namespace termix
