// The view without a widget: a change that changes nothing asks for no repaint, a real one asks
// for the region of the text it touched.
#include <gtest/gtest.h>

#include <QFont>

#include "rivet/rivet_view.h"

namespace termix::qt {
namespace {

constexpr QSize kSize{300, 200};

class RivetViewTest : public testing::Test {
protected:
    void SetUp() override {
        view.setPlainText(QStringLiteral("alpha beta gamma"));
        view.relayout(kSize);
        view.setSwitch(1, 1);
    }
    RivetView view{QFont()};
};

TEST_F(RivetViewTest, RepeatedChangesAskForNoRepaint) {
    EXPECT_FALSE(view.addLink({0, 4, 1, 1}, kSize).isEmpty());
    EXPECT_TRUE(view.addLink({0, 4, 1, 1}, kSize).isEmpty());
    EXPECT_FALSE(view.highlightRange({6, 9}, kSize).isEmpty());
    EXPECT_TRUE(view.highlightRange({6, 9}, kSize).isEmpty());
    EXPECT_FALSE(view.setSwitch(1, 1));
    EXPECT_FALSE(view.setSwitch(3, 1));  // the click switch changes no look
    EXPECT_FALSE(view.setTopLine(0, kSize));
    EXPECT_FALSE(view.setMargins({}, kSize));
    EXPECT_FALSE(view.clearHighlight(kSize).isEmpty());
    EXPECT_TRUE(view.clearHighlight(kSize).isEmpty());
}

TEST_F(RivetViewTest, TheRegionCoversOnlyTheChangedText) {
    const QRegion first = view.addLink({0, 4, 1, 1}, kSize);
    const QRegion last = view.addLink({11, 15, 2, 1}, kSize);
    EXPECT_FALSE(first.intersects(last));
    EXPECT_LT(first.boundingRect().width(), kSize.width() / 2);
}

TEST_F(RivetViewTest, TheSameTextWithoutMarksIsNoChange) {
    EXPECT_FALSE(view.setPlainText(QStringLiteral("alpha beta gamma")));
    view.addLink({0, 4, 1, 1}, kSize);
    EXPECT_TRUE(view.setPlainText(QStringLiteral("alpha beta gamma")));  // the link goes
    EXPECT_FALSE(view.hasLink({0, 4, 1, 1}));
}

TEST_F(RivetViewTest, HitTestingFollowsMarginsAndLinks) {
    view.addLink({6, 9, 7, 1}, kSize);
    const QRect link = view.linkRect({6, 9, 7, 1}, kSize);
    ASSERT_FALSE(link.isEmpty());
    const auto hit = view.linkAt(link.center(), kSize);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->identifier, 7);
    EXPECT_FALSE(view.linkAt(QPoint(1, 1) + QPoint(0, kSize.height() - 2), kSize));
    ASSERT_TRUE(view.setMargins({link.right() + 5, 0, 0, 0}, kSize));  // the text moves right
    EXPECT_FALSE(view.linkAt(link.center(), kSize));
}

}  // namespace
}  // namespace termix::qt
