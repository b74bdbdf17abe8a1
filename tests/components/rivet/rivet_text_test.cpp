// RivetText under real pointer and key events: link events, highlight pixels, wrapping and lines.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <string>
#include <vector>

#include "base/failure.h"
#include "platform/qt_bridge.h"
#include "platform/qt_font.h"
#include "platform/twips.h"
#include "rivet/rivet_text_control.h"

namespace termix::qt {
namespace {

// Drives a text control with synthesized pointer and key input and compares the events it raises
// with an exact list. The fixture's handlers turn each callback into an Event in one shared list,
// so order and arguments are both checked; a test interested only in later events clears that list
// first. Points to aim at come from the laid-out glyph rectangles, and looks are checked by
// grabbing the widget as an image. Text has to be set before its links are added, because new text
// drops the old links. Ranges include both their ends.
struct Event {
    std::string kind;
    // These follow the order of the callback arguments. second is 0 in every event expected here,
    // even though the links are added with 1 as their third argument.
    int32_t id, second, start, end;
    // Only the click handler fills this in; enter and leave keep 0, so one type can be compared
    // for all three kinds.
    int16_t button = 0;
    friend bool operator==(const Event&, const Event&) = default;
};

// googletest prints values through this operator, so a mismatch shows entries such as
// click(12,0,6,9,1) instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Event& e) {
    return os << e.kind << "(" << e.id << "," << e.second << "," << e.start << "," << e.end << "," << e.button << ")";
}

class RivetTextTest : public testing::Test {
protected:
    void SetUp() override {
        m_window.resize(400, 300);
        m_control = std::make_unique<RivetTextControl>(&m_window, u"RivetList", Place{10, 10, 300, 200, 6});
        m_control->bindEvents({
            [this](int32_t i, int32_t s, int32_t a, int32_t b) { m_events.push_back({"enter", i, s, a, b}); },
            [this](int32_t i, int32_t s, int32_t a, int32_t b) { m_events.push_back({"leave", i, s, a, b}); },
            [this](int32_t i, int32_t s, int32_t a, int32_t b, int16_t k) {
                m_events.push_back({"click", i, s, a, b, k});
            },
        });
        auto font = std::make_shared<QtFont>();
        font->setName(u"DejaVu Sans");
        font->setSize(12);
        m_control->setFont(font);
        m_window.show();
        // Grabs and pointer input need a window that is really on screen. A fatal failure in SetUp
        // also keeps the test body from running if the wait times out.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }

    RivetTextWidget* view() { return m_control->view(); }
    // The centre of the first glyph run of a range, in the widget.
    QPoint centreOf(int start, int end) {
        const auto rects = view()->layout().rangeRects(start, end);
        // A function that returns a value cannot use ASSERT, so the failure is recorded here and
        // the next line falls back to an empty rectangle instead of calling front() on an empty
        // list.
        EXPECT_FALSE(rects.isEmpty());
        const QRectF r = rects.isEmpty() ? QRectF() : rects.front();
        const auto& top = view()->layout().line(view()->topLine());
        // Layout coordinates begin at the top of the whole text. Subtracting the y of the top
        // visible line allows for scrolling, and adding the margins gives widget coordinates: with
        // margins of 5 and the top line at y 40, a centre of (30, 50) becomes (35, 15).
        return (r.center() + QPointF(view()->marginsPx().left, view()->marginsPx().top - top.y)).toPoint();
    }
    QImage shot() { return view()->grab().toImage(); }
    void setText(const std::u16string& t) { m_control->setText(t); }

    // Declared before the control, so it is destroyed after it: the control goes while its parent
    // window still exists.
    QWidget m_window;
    std::unique_ptr<RivetTextControl> m_control;
    std::vector<Event> m_events;
};

// Counts the pixels whose red, green and blue each differ from the wanted colour by less than 50,
// so slightly blended glyph edges count too. Against Qt::red, (210, 40, 0) counts but (200, 0, 0)
// does not, being 55 off in red. The area is clipped to the image, so a rectangle may reach past
// its edges.
int countNear(const QImage& image, QColor colour, QRect area) {
    int n = 0;
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) < 50 && std::abs(c.green() - colour.green()) < 50 &&
                std::abs(c.blue() - colour.blue()) < 50)
                ++n;
        }
    return n;
}

TEST_F(RivetTextTest, AClickOnAWordRaisesItsLinkWithTheButtonCode) {
    setText(u"alpha beta gamma");
    m_control->AddLink(0, 4, 1, 11);
    m_control->AddLink(6, 9, 1, 12);
    const QPoint beta = centreOf(6, 9);
    QTest::mouseMove(view(), beta);
    QTest::mouseClick(view(), Qt::LeftButton, {}, beta);
    QTest::mouseClick(view(), Qt::MiddleButton, {}, beta);
    QTest::mouseClick(view(), Qt::RightButton, {}, beta);
    // The move raises the only enter, since the pointer then stays on the link through all three
    // clicks. The left button is reported as 1, the middle and right ones both as 4.
    const std::vector<Event> expected{{"enter", 12, 0, 6, 9},
                                      {"click", 12, 0, 6, 9, 1},
                                      {"click", 12, 0, 6, 9, 4},
                                      {"click", 12, 0, 6, 9, 4}};
    EXPECT_EQ(m_events, expected);
}

TEST_F(RivetTextTest, NoClickOffTheLinksOrWhenReleasedElsewhere) {
    setText(u"alpha beta gamma");
    m_control->AddLink(0, 4, 1, 11);
    QTest::mouseClick(view(), Qt::LeftButton, {}, centreOf(11, 15));  // gamma has no link
    // The press lands on the link but the release on unlinked gamma, and a click needs both on the
    // link.
    QTest::mousePress(view(), Qt::LeftButton, {}, centreOf(0, 4));
    QTest::mouseRelease(view(), Qt::LeftButton, {}, centreOf(11, 15));
    // Only the kind is checked, because enter and leave may properly occur along the way.
    for (const Event& e : m_events) EXPECT_NE(e.kind, "click");
}

TEST_F(RivetTextTest, EnteringAndLeavingRaiseTheirEventsInOrder) {
    setText(u"alpha beta gamma");
    m_control->AddLink(0, 4, 1, 11);
    m_control->AddLink(6, 9, 1, 12);
    QTest::mouseMove(view(), centreOf(0, 4));
    QTest::mouseMove(view(), centreOf(0, 4) + QPoint(1, 0));  // same link: nothing
    QTest::mouseMove(view(), centreOf(6, 9));
    QTest::mouseMove(view(), centreOf(11, 15));
    // The leave of the old link comes before the enter of the new one. Moving on to gamma, which
    // has no link, gives a leave alone.
    const std::vector<Event> expected{
        {"enter", 11, 0, 0, 4}, {"leave", 11, 0, 0, 4}, {"enter", 12, 0, 6, 9}, {"leave", 12, 0, 6, 9}};
    EXPECT_EQ(m_events, expected);
}

TEST_F(RivetTextTest, MovesInsideACharacterSkipTheHitTestButNotALinkChange) {
    setText(u"alpha beta gamma");
    m_control->AddLink(0, 4, 1, 11);
    m_control->AddLink(6, 9, 1, 12);
    // A sweep a pixel at a time raises exactly what hit-testing every point would.
    const int y = centreOf(0, 4).y();
    std::vector<Event> expected;
    std::optional<Link> on;
    int cached = 0;
    for (int x = 0; x < 300; ++x) {
        // The reference answer is a full hit test at this point, which the move below may skip
        // when it stays inside one character.
        const std::optional<Link> link = view()->linkAt({x, y});
        // Comparing whole links means that staying on one adds nothing, while passing straight
        // from one to another adds a leave and then an enter.
        if (link != on) {
            if (on) expected.push_back({"leave", on->identifier, 0, on->start, on->end});
            if (link) expected.push_back({"enter", link->identifier, 0, link->start, link->end});
            on = link;
        }
        QTest::mouseMove(view(), {x, y});
        cached += view()->lastMoveWasCached();
    }
    EXPECT_EQ(m_events, expected);
    EXPECT_GT(cached, 100);  // characters are several pixels wide
    // A link added under a resting pointer is entered on its next move, even inside the same character.
    m_events.clear();
    // Gamma has no link yet, so this move raises nothing. The one-pixel move after AddLink must
    // not reuse that remembered answer, or the new link would go unnoticed.
    QTest::mouseMove(view(), centreOf(11, 15));
    m_control->AddLink(11, 15, 1, 13);
    QTest::mouseMove(view(), centreOf(11, 15) + QPoint(1, 0));
    EXPECT_EQ(m_events, (std::vector<Event>{{"enter", 13, 0, 11, 15}}));
    // After the keys took the learner elsewhere, the pointer's next move takes the link back.
    m_events.clear();
    view()->setFocus();
    QTest::keyClick(view(), Qt::Key_Up);
    QTest::mouseMove(view(), centreOf(11, 15));
    // Key_Up steps back from gamma to beta, which gives the first pair. The pointer then moves by
    // a single pixel over gamma, and that has to be enough to give the second pair.
    EXPECT_EQ(m_events, (std::vector<Event>{{"leave", 13, 0, 11, 15}, {"enter", 12, 0, 6, 9},
                                            {"leave", 12, 0, 6, 9}, {"enter", 13, 0, 11, 15}}));
}

TEST_F(RivetTextTest, ALinkReplacedUnderThePointerIsLeftAsGone) {
    setText(u"alpha beta");
    m_control->AddLink(0, 4, 1, 11);
    QTest::mouseMove(view(), centreOf(0, 4));
    setText(u"other text");
    QTest::mouseMove(view(), centreOf(0, 4) + QPoint(3, 1));
    ASSERT_EQ(m_events.size(), 2u);
    // The leave still carries the old range 0..4, but its identifier is -1 because the new text
    // has dropped the link. The event before it is the ordinary enter.
    EXPECT_EQ(m_events[1], (Event{"leave", -1, 0, 0, 4}));
}

TEST_F(RivetTextTest, AThrowingHandlerIsContained) {
    setText(u"alpha beta");
    m_control->AddLink(0, 4, 1, 11);
    int calls = 0;
    // These handlers replace the fixture's. The leave and click ones are empty, so the moves below
    // also show that an unset handler is tolerated.
    m_control->bindEvents({[&](int32_t, int32_t, int32_t, int32_t) {
                               ++calls;
                               throw std::runtime_error("handler fault");
                           },
                           {}, {}});
    QTest::mouseMove(view(), centreOf(0, 4));
    QTest::mouseMove(view(), centreOf(6, 9));
    QTest::mouseMove(view(), centreOf(0, 4));
    // Alpha is entered, left and entered again. The second call shows that the first exception
    // neither reached the caller nor stopped the tracking of links.
    EXPECT_EQ(calls, 2);
}

TEST_F(RivetTextTest, AHighlightedRangeIsDrawnInHiliteColor) {
    setText(u"alpha beta gamma");
    // The colour has blue in its high byte and red in its low one, so 0x0000FF equals Qt::red.
    m_control->setHiliteColor(0x0000FF);  // red
    // The text is not scrolled, so adding the margins is enough to reach widget pixels.
    // toAlignedRect rounds outwards, which keeps partly covered edge pixels inside the area.
    const QRect beta = QRectF(view()->layout().rangeRects(6, 9).front())
                           .translated(view()->marginsPx().left, view()->marginsPx().top)
                           .toAlignedRect();
    EXPECT_EQ(countNear(shot(), Qt::red, view()->rect()), 0);
    m_control->HighlightRange(6, 9);
    const QImage lit = shot();
    EXPECT_GT(countNear(lit, Qt::red, beta), 10);
    EXPECT_EQ(countNear(lit, Qt::red, view()->rect()), countNear(lit, Qt::red, beta));  // only there
    m_control->ClearHighlight();
    EXPECT_EQ(countNear(shot(), Qt::red, view()->rect()), 0);
}

TEST_F(RivetTextTest, TheHoverLookStaysUntilResetRange) {
    setText(u"alpha beta gamma");
    m_control->AddLink(6, 9, 1, 12);
    m_control->setLinkSwitch2(1);
    const QImage before = shot();
    QTest::mouseMove(view(), centreOf(6, 9));
    // The pointer is off beta again by the time of the next grab, so a difference from the first
    // image means the look outlived the hover.
    QTest::mouseMove(view(), centreOf(11, 15));
    const QImage entered = shot();
    EXPECT_NE(entered, before);
    // Comparing the whole image with the first one shows that ResetRange takes off all of the
    // hover look and changes no other pixel; the text of the range is kept as well.
    m_control->ResetRange(6, 9);
    EXPECT_EQ(shot(), before);
    EXPECT_EQ(m_control->RangeText(6, 9), u"beta");
}

TEST_F(RivetTextTest, CharLineCountsVisualLinesAfterWrapping) {
    std::u16string text;
    for (int i = 0; i < 40; ++i) text += u"word" + std::u16string(1, char16_t(u'a' + i % 26)) + u" ";
    text += u"\r\n\r\nlast";
    setText(text);
    m_control->setCharPosition(0);
    EXPECT_EQ(m_control->CharLine(), 0);
    m_control->setCharPosition(int32_t(text.size()) - 1);
    const int32_t last = m_control->CharLine();
    EXPECT_EQ(last, view()->layout().lineCount() - 1);
    EXPECT_GT(last, 3);  // the first paragraph wraps onto several lines
    // The 40 words take 6 units each, 240 in all, followed by line breaks at 240 and 242 and then
    // the four letters of the last line. With a size of 248, 248 - 6 = 242 is the break that forms
    // the empty paragraph.
    m_control->setCharPosition(int32_t(text.size()) - 6);  // the empty paragraph
    EXPECT_EQ(m_control->CharLine(), last - 1);
    // Narrower margins give more lines; TopLine uses the same scale.
    m_control->setLeftMargin(int16_t(100 * twipsPerPixelX()));
    m_control->setCharPosition(int32_t(text.size()) - 1);
    EXPECT_GT(m_control->CharLine(), last);
    m_control->ScrollLines(2);
    EXPECT_EQ(m_control->TopLine(), 2);
    // Scrolling stops at the first line: 2 - 5 gives 0, not -3.
    m_control->ScrollLines(-5);
    EXPECT_EQ(m_control->TopLine(), 0);
}

// Line numbers asked for before the text is laid out are counted without laying out the lines
// that surely fit (short plain ASCII); they must be the laid-out text's own, whatever the text.
TEST_F(RivetTextTest, LineNumbersBeforeTheLayoutAreTheLaidOutOnes) {
    std::u16string list;
    for (int i = 0; i < 300; ++i) list += u"w" + std::u16string(1, char16_t(u'a' + i % 26)) + u" ab, cd\r\n\r\n";
    std::u16string longLine;
    for (int i = 0; i < 30; ++i) longLine += u"wrapping words ";
    const std::vector<std::u16string> texts = {
        list,
        u"caf\u00e9 \u273101\r\n" + list,   // not ASCII: that line is laid out alone
        u"short\r\n" + longLine + u"\r\n\r\nafter",  // a line that wraps among short ones
        u"tab\tbed\nlf only\rcr only\r\n\r\n",
        u"",
    };
    // At 300 pixels the short lines fit and can be counted without a layout; 40 pixels leaves
    // little room even for them, which tests the judgement of what surely fits.
    for (int width : {300, 40}) {
        view()->resize(width, 200);
        for (const std::u16string& text : texts) {
            setText(text);
            const int builds = view()->layout().builds();
            std::vector<int32_t> before;
            // The end position, one past the last character, is included. For the empty text it is
            // the only position tried.
            for (int32_t p = 0; p <= int32_t(text.size()); ++p) {
                m_control->setCharPosition(p);
                before.push_back(m_control->CharLine());
            }
            // Only this pairing has to do without any layout; the other texts, and the narrow
            // width, may need some lines laid out to be counted.
            if (text == list && width == 300) {
                EXPECT_EQ(view()->layout().builds(), builds);  // nothing laid out
            }
            // Called for its effect: it forces the full layout, so that the second pass reads real
            // line numbers to compare with the first.
            view()->layout().lineCount();  // the whole layout
            for (int32_t p = 0; p <= int32_t(text.size()); ++p) {
                m_control->setCharPosition(p);
                // Stops at the first difference and names the width and position, since the list
                // alone has thousands of positions.
                ASSERT_EQ(m_control->CharLine(), before[std::size_t(p)]) << "width " << width << ", position " << p;
            }
        }
    }
}

// The scroll bar's range waits for the text's first paint, but scrolling before it still moves
// the bar, and the bar ends where the view does.
TEST_F(RivetTextTest, TheScrollBarFollowsTheTextBeforeAndAfterThePaint) {
    m_control->setHasVScrollBar(true);
    auto* bar = view()->findChild<QScrollBar*>();
    ASSERT_TRUE(bar);
    std::u16string text;
    for (int i = 0; i < 100; ++i) text += u"line\r\n";
    setText(text);
    m_control->ScrollLines(5);
    EXPECT_EQ(m_control->TopLine(), 5);
    EXPECT_EQ(bar->value(), 5);
    m_control->ScrollLines(-5);
    setText(text + text);
    view()->repaint();
    // A range left over from the first text could not pass this: its 100 lines and the empty one
    // after them give a last line index of 100.
    EXPECT_GT(bar->maximum(), 100);
    // Far more lines than the text has, so the view stops at its last possible top line. The bar's
    // maximum has to be that same number, or the two would disagree at the end.
    m_control->ScrollLines(32000);
    EXPECT_EQ(m_control->TopLine(), bar->maximum());
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(RivetTextTest, TheLayoutIsBuiltOncePerChange) {
    std::u16string text;
    for (int i = 0; i < 200; ++i) text += u"item " + std::u16string(1, char16_t(u'a' + i % 26)) + u"\r\n\r\n";
    setText(text);
    for (int i = 0; i < 200; ++i) m_control->AddLink(i * 8, i * 8 + 5, 1, i + 1);
    // The condition is there to fix the order: lineCount() forces the layout first, and only then
    // is the build counter read.
    const int builds = view()->layout().lineCount() >= 0 ? view()->layout().builds() : 0;
    for (int y = 0; y < 200; y += 3) QTest::mouseMove(view(), QPoint(20, y));
    m_control->ScrollLines(10);
    view()->repaint();
    m_control->HighlightRange(8, 13);
    // Pointer moves, scrolling, painting and highlighting all have to work from the one existing
    // layout, so the counter stands still.
    EXPECT_EQ(view()->layout().builds(), builds);
    view()->resize(250, 200);
    // A new width makes the old line breaks stale. Asking for the count brings about the rebuild
    // if it is still pending, and just one more may be counted.
    view()->layout().lineCount();
    EXPECT_EQ(view()->layout().builds(), builds + 1);
}

TEST_F(RivetTextTest, KeysMoveFromLinkToLinkAndClick) {
    setText(u"one two three");
    m_control->AddLink(0, 2, 1, 1);
    m_control->AddLink(4, 6, 1, 2);
    m_control->AddLink(8, 12, 1, 3);
    view()->setFocus();
    // With no current link yet, Down enters the first one, and Right then goes on to the second.
    QTest::keyClick(view(), Qt::Key_Down);
    QTest::keyClick(view(), Qt::Key_Right);
    QTest::keyClick(view(), Qt::Key_Return);
    // Return reports 1 like the left mouse button, while Shift with Return and the Menu key report
    // 4 like the right one.
    QTest::keyClick(view(), Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(view(), Qt::Key_Menu);
    QTest::keyClick(view(), Qt::Key_Up);
    const std::vector<Event> expected{{"enter", 1, 0, 0, 2},    {"leave", 1, 0, 0, 2},     {"enter", 2, 0, 4, 6},
                                      {"click", 2, 0, 4, 6, 1}, {"click", 2, 0, 4, 6, 4}, {"click", 2, 0, 4, 6, 4},
                                      {"leave", 2, 0, 4, 6},    {"enter", 1, 0, 0, 2}};
    EXPECT_EQ(m_events, expected);
}

TEST_F(RivetTextTest, RightToLeftAndCjkWordsAreHitWhereTheyAreDrawn) {
    // Hebrew inside English, then Chinese: positions are UTF-16 units of the text.
    const std::u16string text = u"go שלום עולם now 你好世界 end";
    setText(text);
    const auto at = [&](std::u16string_view word) { return int32_t(text.find(word)); };
    // Each of these words is four UTF-16 units long, so with inclusive ends each link runs from
    // its start to start + 3.
    const int32_t shalom = at(u"שלום"), olam = at(u"עולם"), nihao = at(u"你好世界");
    m_control->AddLink(shalom, shalom + 3, 1, 1);
    m_control->AddLink(olam, olam + 3, 1, 2);
    m_control->AddLink(nihao, nihao + 3, 1, 3);
    // In the right-to-left run the second word is drawn to the left of the first.
    EXPECT_LT(view()->layout().rangeRects(olam, olam + 3).front().center().x(),
              view()->layout().rangeRects(shalom, shalom + 3).front().center().x());
    for (int32_t id : {1, 2, 3}) {
        const int32_t start = id == 1 ? shalom : id == 2 ? olam : nihao;
        QTest::mouseClick(view(), Qt::LeftButton, {}, centreOf(start, start + 3));
        ASSERT_FALSE(m_events.empty());
        // Only the last event is compared, because entering the link, and leaving the one before,
        // come ahead of the click.
        EXPECT_EQ(m_events.back(), (Event{"click", id, 0, start, start + 3, 1}));
    }
    EXPECT_EQ(m_control->RangeText(nihao, nihao + 1), u"你好");
}

TEST_F(RivetTextTest, RichTextShowsTheReadersParagraphs) {
    m_control->setRichText(
        "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Serif;}}\\pard\\li600\\f0\\fs24 caf\\u233?\\par"
        "\\pard\\b\\fs40 \\u1044?\\u1086?\\u1084?\\b0\\par}");
    // Two paragraphs are joined by a single newline; the closing \par adds none at the end.
    EXPECT_EQ(m_control->Text(), u"café\nДом");
    // The second paragraph is larger; the indent moves the first one right.
    EXPECT_GT(view()->layout().line(1).height, view()->layout().line(0).height);
    EXPECT_NEAR(view()->layout().rangeRects(0, 0).front().left(), 600 / twipsPerPixelX(), 3);
    m_control->ClearText();
    EXPECT_EQ(m_control->Text(), u"");
}

TEST_F(RivetTextTest, MarginsAndScrollBarWidthAreInTwips) {
    m_control->setHasVScrollBar(true);
    EXPECT_TRUE(m_control->HasVScrollBar());
    const int16_t width = m_control->ScrollBarWidth();
    EXPECT_EQ(width, int16_t(std::lround(view()->scrollBarExtent() * twipsPerPixelX())));
    // The bar's width is already in twips, so it can be passed on unchanged as a margin. Converted
    // back to pixels, it has to equal the bar's extent exactly.
    m_control->setRightMargin(width);
    m_control->setLeftMargin(int16_t(20 * twipsPerPixelX()));
    EXPECT_EQ(view()->marginsPx().left, 20);
    EXPECT_EQ(view()->marginsPx().right, view()->scrollBarExtent());
}

TEST_F(RivetTextTest, TheBackPictureIsDrawnBehindTheText) {
    QImage back(300, 200, QImage::Format_RGB32);
    back.fill(qRgb(0, 160, 0));
    m_control->setBackPicture(pictureOf(back));
    setText(u"x");
    // The one letter stands near the top left, so this point far from it shows the picture alone.
    EXPECT_EQ(shot().pixelColor(250, 150), QColor(0, 160, 0));
}

}  // namespace
}  // namespace termix::qt

namespace termix::qt {
namespace {

TEST_F(RivetTextTest, ArrowsGoFromWordToWordPastSeparatorLinks) {
    setText(u"one, two three");
    m_control->AddLink(0, 2, 1, 1);
    m_control->AddLink(3, 4, 1, 2);  // ", "
    m_control->AddLink(5, 7, 1, 3);
    m_control->AddLink(8, 8, 1, 4);  // " "
    m_control->AddLink(9, 13, 1, 5);
    view()->setFocus();
    for (int i = 0; i < 4; ++i) QTest::keyClick(view(), Qt::Key_Right);  // the fourth finds no word further
    QTest::keyClick(view(), Qt::Key_Left);
    std::vector<int32_t> entered;
    for (const Event& e : m_events)
        if (e.kind == "enter") entered.push_back(e.id);
    // The Right key passes over links 2 and 4, which hold only punctuation or a space, and the
    // Left key goes from 5 straight back to 3.
    EXPECT_EQ(entered, (std::vector<int32_t>{1, 3, 5, 3}));
    // The pointer still finds a separator link.
    QTest::mouseClick(view(), Qt::LeftButton, {}, centreOf(3, 3));
    EXPECT_EQ(m_events.back(), (Event{"click", 2, 0, 3, 4, 1}));
}

TEST_F(RivetTextTest, AfterTheFocusWasAwayTheArrowsGoOnFromTheSameWord) {
    setText(u"one two three");
    m_control->AddLink(0, 2, 1, 1);
    m_control->AddLink(4, 6, 1, 2);
    m_control->AddLink(8, 12, 1, 3);
    m_window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));  // focus moves only in the active window
    view()->setFocus();
    QTest::keyClick(view(), Qt::Key_Right);
    QTest::keyClick(view(), Qt::Key_Right);  // on "two"
    m_events.clear();
    // Disabling the window takes the focus from the view, and setFocus below gives it back
    // explicitly.
    m_window.setEnabled(false);  // as while an item plays: the focus leaves the list
    m_window.setEnabled(true);
    view()->setFocus();
    QTest::keyClick(view(), Qt::Key_Return);
    QTest::keyClick(view(), Qt::Key_Right);
    // The first leave comes from losing the focus. The same link is entered again before Return
    // clicks it, and Right goes on to "three" instead of starting over at "one".
    const std::vector<Event> expected{{"leave", 2, 0, 4, 6},    {"enter", 2, 0, 4, 6}, {"click", 2, 0, 4, 6, 1},
                                      {"leave", 2, 0, 4, 6},    {"enter", 3, 0, 8, 12}};
    EXPECT_EQ(m_events, expected);
}

TEST_F(RivetTextTest, TheWordUnderThePointerLooksApartFromTheCurrentItem) {
    setText(u"alpha beta gamma");
    m_control->AddLink(0, 4, 1, 1);
    m_control->AddLink(6, 9, 1, 2);
    m_control->setLinkSwitch2(1);
    const QColor orange(236, 128, 44);
    // The same orange with blue in the high byte: 2C, 80 and EC are 44, 128 and 236.
    m_control->setHiliteColor(0x2C80EC);
    m_control->HighlightRange(0, 15);  // the current item
    const auto rectOf = [&](int start, int end) {
        return QRectF(view()->layout().rangeRects(start, end).front())
            .translated(view()->marginsPx().left, view()->marginsPx().top)
            .toAlignedRect();
    };
    QTest::mouseMove(view(), centreOf(6, 9));
    m_control->HighlightRange(6, 9);  // what the window does on entering
    const QImage image = shot();
    EXPECT_GT(countNear(image, orange, rectOf(0, 4)), 10);
    EXPECT_EQ(countNear(image, orange, rectOf(6, 9)), 0);
    // darker(180) divides the brightness by 1.8, which makes the orange about (131, 71, 24). The
    // reds are then 105 apart, so with a tolerance below 50 no pixel can count as both.
    EXPECT_GT(countNear(image, orange.darker(180), rectOf(6, 9)), 10);
    // Once the pointer has gone, the word is the current item's again.
    QTest::mouseMove(view(), QPoint(view()->width() - 5, view()->height() - 5));
    EXPECT_GT(countNear(shot(), orange, rectOf(6, 9)), 10);
}

TEST_F(RivetTextTest, ARightToLeftParagraphIsRightAlignedAndHitWhereDrawn) {
    const std::u16string text = u"hello there\r\n\r\nمرحبا بالعالم";
    setText(text);
    const int32_t arabic = int32_t(text.find(u"مرحبا"));
    m_control->AddLink(0, 4, 1, 1);
    m_control->AddLink(arabic, arabic + 4, 1, 2);
    // The middle of the layout serves as the dividing line: the English word has to end before it
    // and the Arabic one has to begin after it.
    const qreal half = view()->layout().width() / 2;
    EXPECT_LT(view()->layout().rangeRects(0, 4).front().right(), half);
    EXPECT_GT(view()->layout().rangeRects(arabic, arabic + 4).front().left(), half);
    QTest::mouseClick(view(), Qt::LeftButton, {}, centreOf(arabic, arabic + 4));
    ASSERT_FALSE(m_events.empty());
    EXPECT_EQ(m_events.back(), (Event{"click", 2, 0, arabic, arabic + 4, 1}));
}

TEST_F(RivetTextTest, AnEmptyLinkIsAcceptedAndNeverHit) {
    setText(u", yes");
    // An end one below the start means an empty range. It is accepted but not listed among the
    // links, and it does not hinder the next link from starting at the same position.
    m_control->AddLink(0, -1, 1, 1);  // before the leading comma
    m_control->AddLink(0, 1, 1, 2);
    m_control->AddLink(2, 4, 1, 3);
    EXPECT_EQ(view()->linkIdentifiers(), (QList<int>{2, 3}));
    EXPECT_TRUE(view()->linkRect(1).isEmpty());
    EXPECT_THROW(m_control->AddLink(3, 1, 1, 4), Failure);  // a range running backwards is still refused
}

}  // namespace
}  // namespace termix::qt
