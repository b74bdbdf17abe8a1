// The button panel as a learner meets it: clicks, keyboard, pointer, states, labels, backdrop, scripts.
#include <gtest/gtest.h>

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTemporaryDir>
#include <QTest>

#include "base/failure.h"
#include "platform/qt_bridge.h"
#include "rose/create_rose.h"
#include "rose/label_fonts.h"
#include "rose/rose_control.h"

namespace termix::qt {
namespace {

using Events = std::vector<std::pair<std::u16string, std::u16string>>;

// Puts a panel inside a real 400 by 300 window, drives it with synthetic mouse, key and pointer
// events, and checks the bound events, the button geometry and the pixels grabbed from it. Each
// test gets its own window, panel and temporary folder, and SetUp names that folder as the script
// folder before a script is loaded, so bare picture names resolve there. Handlers append to
// m_presses and m_focus, which tests compare as whole lists, so order and number count as much as
// content. The last two tests use no panel and check button looks and label fonts directly.
class RosePanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_window.resize(400, 300);
        m_window.show();
        // Focus and visibility checks need a window that is really shown. A fatal failure here
        // ends SetUp, and gtest then leaves out the test body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        // Both pictures are 30 by 20, which is where the 30 and 20 in the expected button
        // rectangles come from.
        writePicture("next.png", QColor(200, 40, 40), QSize(30, 20));
        writePicture("back.png", QColor(40, 40, 200), QSize(30, 20));
        m_rose = createRose(&m_window, u"rosNav", Place{20, 30, 200, 150});
        m_rose->setScriptFolder(m_dir.path().toStdU16String());
        m_rose->setVisible(true);
        RoseEvents events;
        events.ButtonPress = [this](const std::u16string& n, const std::u16string& i) { m_presses.emplace_back(n, i); };
        // Focus entries reuse the pair type of the presses, but hold a got or lost tag and then
        // the name; the second argument is dropped.
        events.ButtonGotFocus = [this](const std::u16string& n, const std::u16string&) { m_focus.emplace_back(u"got", n); };
        events.ButtonLostFocus = [this](const std::u16string& n, const std::u16string&) { m_focus.emplace_back(u"lost", n); };
        m_rose->bindEvents(events);
    }

    // ASSERT_TRUE returns from this helper only, so after a failed save the rest of SetUp still
    // runs, though gtest then leaves out the test body.
    void writePicture(const QString& name, QColor colour, QSize size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(m_dir.filePath(name)));
    }

    // Each call writes the same nav.txt, and WriteOnly truncates it, so a second script replaces
    // the first. The file is closed when f goes out of scope, so the text is on disk before the
    // caller passes the path to LoadScript.
    std::u16string writeScript(const QString& text) {
        const QString path = m_dir.filePath("nav.txt");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        return path.toStdU16String();
    }

    // The cast to a reference throws std::bad_cast if createRose ever returns another
    // implementation, rather than handing the tests a null pointer.
    RoseControl& control() { return dynamic_cast<RoseControl&>(*m_rose); }
    // Gives null for a name that has no button; tests rely on this to show that a button was not
    // made or has gone.
    RoseButton* button(const std::u16string& name) { return control().buttonWidget(name); }
    // Finds the panel by its Qt object name, so this must stay equal to the name given to
    // createRose in SetUp.
    QWidget* panel() { return m_window.findChild<QWidget*>("rosNav"); }

    // Next covers rows 10 to 29 and Back starts at row 50, so the two never overlap. Their order
    // in the script gives the index that presses report: "1" for Next, "2" for Back.
    void loadTwoButtons() {
        m_rose->LoadScript(writeScript("button Next next.png 10 10 tooltip Next lesson\nbutton Back back.png 10 50\n"));
    }

    QTemporaryDir m_dir;
    QWidget m_window;
    // Declared after m_window, so it is destroyed first, while the window it was created in still
    // exists.
    std::unique_ptr<IRose> m_rose;
    Events m_presses;
    Events m_focus;
};

TEST_F(RosePanelTest, AClickRaisesButtonPressWithTheButtonsName) {
    loadTwoButtons();
    RoseButton* back = button(u"Back");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->geometry(), QRect(10, 50, 30, 20));
    QTest::mouseClick(back, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(m_presses, (Events{{u"Back", u"2"}}));
}

TEST_F(RosePanelTest, ReleasingOutsideTheButtonRaisesNothing) {
    loadTwoButtons();
    RoseButton* next = button(u"Next");
    QTest::mousePress(next, Qt::LeftButton, {}, QPoint(5, 5));
    // The button is 30 wide, so x 60 is well outside it. The release is still sent to the same
    // button, as Qt does while the mouse is held.
    QTest::mouseRelease(next, Qt::LeftButton, {}, QPoint(60, 5));
    EXPECT_TRUE(m_presses.empty());
}

TEST_F(RosePanelTest, ADisabledButtonRaisesNothingUntilEnabledAgain) {
    loadTwoButtons();
    // State 1 is disabled and state 0 enabled, as the reads below confirm.
    m_rose->SetButtonState(u"Next", 1, true);
    EXPECT_EQ(m_rose->GetButtonState(u"Next"), 1);
    EXPECT_FALSE(m_rose->IsButtonEnabled(u"Next"));
    RoseButton* next = button(u"Next");
    QTest::mouseClick(next, Qt::LeftButton, {}, QPoint(5, 5));
    // The keyboard is a second way to press a button, so the disabled state has to block it too.
    next->setFocus();
    QTest::keyClick(next, Qt::Key_Space);
    EXPECT_TRUE(m_presses.empty());

    m_rose->SetButtonState(u"Next", 0, true);
    EXPECT_TRUE(m_rose->IsButtonEnabled(u"Next"));
    QTest::mouseClick(next, Qt::LeftButton, {}, QPoint(5, 5));
    // Exactly one entry shows that the earlier click and key were dropped and not kept until the
    // button was enabled.
    EXPECT_EQ(m_presses, (Events{{u"Next", u"1"}}));
}

TEST_F(RosePanelTest, ANameThatIsNoButtonIsIgnoredAndReadsDisabled) {
    loadTwoButtons();
    m_rose->SetButtonState(u"next", 0, true);  // names are compared exactly
    // Reading an unknown name does not throw; it gives 1, the same answer as a disabled button.
    EXPECT_EQ(m_rose->GetButtonState(u"Nowhere"), 1);
    EXPECT_FALSE(m_rose->IsButtonEnabled(u"Nowhere"));
    EXPECT_TRUE(m_rose->IsButtonEnabled(u"Next"));
}

TEST_F(RosePanelTest, KeyboardFocusAndSpaceOrEnterActLikeTheMouse) {
    loadTwoButtons();
    RoseButton* next = button(u"Next");
    // Qt gives keyboard focus only within the active window, and the change may arrive through the
    // event loop, hence the processEvents before the log is read.
    m_window.activateWindow();
    next->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(m_focus, (Events{{u"got", u"Next"}}));
    QTest::keyClick(next, Qt::Key_Space);
    QTest::keyClick(next, Qt::Key_Return);
    EXPECT_EQ(m_presses, (Events{{u"Next", u"1"}, {u"Next", u"1"}}));
    button(u"Back")->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // The log is cumulative. Moving the focus must report the loss on the old button before the
    // gain on the new one.
    EXPECT_EQ(m_focus, (Events{{u"got", u"Next"}, {u"lost", u"Next"}, {u"got", u"Back"}}));
}

TEST_F(RosePanelTest, PointerEnterAndLeaveRaiseTheFocusEventsEvenWhenDisabled) {
    loadTwoButtons();
    m_rose->SetButtonState(u"Back", 1, true);
    RoseButton* back = button(u"Back");
    // The events are built by hand and sent straight to the button, so the result does not depend
    // on where the real pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(back, &enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(back, &leave);
    EXPECT_EQ(m_focus, (Events{{u"got", u"Back"}, {u"lost", u"Back"}}));
}

TEST_F(RosePanelTest, AThrowingHandlerIsContainedAndTheNextPressArrives) {
    loadTwoButtons();
    int calls = 0;
    RoseEvents events;
    events.ButtonPress = [&](const std::u16string&, const std::u16string&) {
        ++calls;
        throw Failure(err::kInvalidCall);
    };
    // Binding replaces the fixture's handlers, so these presses are counted in calls and not in
    // m_presses.
    m_rose->bindEvents(events);
    QTest::mouseClick(button(u"Next"), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(button(u"Next"), Qt::LeftButton, {}, QPoint(5, 5));
    // Two calls show both halves of the rule: the first exception did not escape through the mouse
    // event, and it did not unhook the handler.
    EXPECT_EQ(calls, 2);
}

TEST_F(RosePanelTest, AMalformedLineIsReportedWhileTheValidButtonsStay) {
    const std::u16string path = writeScript("button Next next.png 10 10\nbutton Broken next.png ten 10\nbutton Back back.png 10 50\n");
    m_rose->LoadScript(path);
    // Asserted, not just expected, because the next line reads element 0. The error begins with
    // the script path and the line number counted from 1, so the word "ten" in the second line
    // gives ":2: ".
    ASSERT_EQ(control().lastErrors().size(), 1);
    EXPECT_TRUE(control().lastErrors()[0].startsWith(QString::fromStdU16String(path) + ":2: "))
        << control().lastErrors()[0].toStdString();
    EXPECT_TRUE(button(u"Next"));
    EXPECT_TRUE(button(u"Back"));
    EXPECT_FALSE(button(u"Broken"));
}

TEST_F(RosePanelTest, AScriptThatCannotBeReadThrowsFileNotFound) {
    try {
        m_rose->LoadScript(m_dir.filePath("missing.txt").toStdU16String());
        // Reached only if LoadScript returns normally. An exception of another type passes the
        // catch and fails the test as well.
        FAIL() << "no failure";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), err::kFileNotFound);
    }
}

TEST_F(RosePanelTest, LoadingAScriptAgainReplacesTheButtons) {
    loadTwoButtons();
    m_rose->LoadScript(writeScript("button Other back.png 1 1\n"));
    QApplication::processEvents();
    EXPECT_FALSE(button(u"Next"));
    EXPECT_TRUE(button(u"Other"));
}

TEST_F(RosePanelTest, DefinedButtonsTakeTheirPictureAndPlaceAndExistWithoutAPicture) {
    m_rose->LoadForm(u"Form1");
    // The last three fields are the picture, x and y, so this button lands at 30, 40 and takes the
    // 30 by 20 size of next.png.
    m_rose->DefineButton(u"btnPlayList1", u"109,next.png,30,40");
    m_rose->DefineButton(u"btnPrint", u"109,missing.bmp,60,40");
    // The path leads out of the script folder, so the picture is refused and reported, yet the
    // button itself is still made.
    m_rose->DefineButton(u"btnStopList", u"109,../outside.png,90,40");
    m_rose->SetButtonToolTip(u"btnPlayList1", u"Play every phrase once");
    ASSERT_TRUE(button(u"btnPlayList1"));
    EXPECT_EQ(button(u"btnPlayList1")->geometry(), QRect(30, 40, 30, 20));
    EXPECT_EQ(button(u"btnPlayList1")->toolTipText(), "Play every phrase once");
    ASSERT_TRUE(button(u"btnPrint"));
    EXPECT_EQ(button(u"btnPrint")->pos(), QPoint(60, 40));
    ASSERT_TRUE(button(u"btnStopList"));
    EXPECT_EQ(control().lastErrors().size(), 2) << "the unreadable and the escaping picture";

    EXPECT_FALSE(button(u"btnPlayList1")->isVisible()) << "a loaded form shows once ShowForm names it";
    m_rose->Refresh();
    m_rose->ShowForm(u"Form1");
    EXPECT_TRUE(button(u"btnPlayList1")->isVisible());
    QTest::mouseClick(button(u"btnPrint"), Qt::LeftButton, {}, QPoint(3, 3));
    // Index "2" follows the order of the DefineButton calls, and the click works although the
    // button has no picture.
    EXPECT_EQ(m_presses, (Events{{u"btnPrint", u"2"}}));
}

TEST_F(RosePanelTest, AButtonWithoutItsPictureTakesThePicturesSizeAndStopsShortOfItsNeighbour) {
    m_rose->LoadForm(u"Form1");
    m_rose->DefineButton(u"btnPlayList1", u"109,next.png,30,40");        // 30 x 20
    m_rose->DefineButton(u"btnPlayList2", u"109,missing.bmp,70,40");     // room for 30
    m_rose->DefineButton(u"btnPlayList3", u"109,missing.bmp,110,40");
    m_rose->DefineButton(u"btnStopList", u"109,next.png,130,40");         // 20 to the right of btnPlayList3
    ASSERT_TRUE(button(u"btnPlayList2") && button(u"btnPlayList3"));
    // The neighbour at x 110 is 40 away, so the full 30 by 20 of the known pictures fits.
    EXPECT_EQ(button(u"btnPlayList2")->geometry(), QRect(70, 40, 30, 20));
    // Only 20 columns lie between x 110 and the neighbour at 130, so the width is cut to 19: the
    // button ends at column 128 and column 129 stays free.
    EXPECT_EQ(button(u"btnPlayList3")->geometry(), QRect(110, 40, 19, 20));
    for (const char16_t* a : {u"btnPlayList1", u"btnPlayList2", u"btnPlayList3", u"btnStopList"})
        for (const char16_t* b : {u"btnPlayList1", u"btnPlayList2", u"btnPlayList3", u"btnStopList"})
            if (a != b) {
                EXPECT_FALSE(button(a)->geometry().intersects(button(b)->geometry()));
            }
}

// Format_RGB32 has no alpha, so pixels read back opaque and can equal a plain QColor.
QImage grabbed(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Counts exact matches only. Blended pixels at the edges of letters do not count, so tests on text
// ask for a modest minimum.
int pixelsOf(const QImage& image, QColor colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == colour;
    return n;
}

TEST_F(RosePanelTest, ALabelIsDrawnInItsColour) {
    const QColor colour(0, 128, 255);
    // Blue is FF, green 80 and red 00, which is QColor(0, 128, 255).
    m_rose->setForeColor(0x00FF8000);  // 0x00BBGGRR
    m_rose->setLabelFont(1);
    m_rose->setLabelFontSize(20);
    m_rose->setLabelBold(true);
    EXPECT_EQ(pixelsOf(grabbed(panel()), colour), 0);
    m_rose->AddLabel(5, 90, u"Lesson");
    const QImage after = grabbed(panel());
    EXPECT_GT(pixelsOf(after, colour), 20);
    // Looks at rows 0 to 84 for a label placed at y 90, leaving five rows of slack.
    EXPECT_EQ(pixelsOf(after.copy(0, 0, 200, 85), colour), 0) << "drawn from its top, not above it";
}

TEST_F(RosePanelTest, ALabelAddedBeforeTheFormIsLoadedStaysDrawn) {
    const QColor colour(255, 0, 0);
    m_rose->setForeColor(0x000000FF);
    m_rose->setLabelFontSize(20);
    // Added before LoadForm on purpose: loading a form must not clear the labels already there.
    m_rose->AddLabel(5, 90, u"Lesson");
    m_rose->LoadForm(u"Form1");
    m_rose->ShowForm(u"Form1");
    EXPECT_GT(pixelsOf(grabbed(panel()), colour), 20);
}

TEST_F(RosePanelTest, TheBackdropShowsThePartOfTheWindowPictureUnderThePanel) {
    QImage picture(400, 300, QImage::Format_RGB32);
    // Red repeats after 256 columns, so blue tells the two halves apart: x 0 and x 256 both have
    // red 0, but blue 50 and 150.
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) picture.setPixelColor(x, y, QColor(x % 256, y % 256, (x / 256) * 100 + 50));
    // The offset 20, 30 equals the panel's place in the window. Panel pixel 7, 11 must therefore
    // show picture pixel 27, 41, which is colour 27, 41, 50.
    m_rose->SetBackdrop(pictureOf(picture), 400, 300, 20, 30, 1);
    const QImage shown = grabbed(panel());
    for (QPoint p : {QPoint(0, 0), QPoint(7, 11), QPoint(150, 100), QPoint(199, 149)})
        EXPECT_EQ(shown.pixelColor(p), picture.pixelColor(p + QPoint(20, 30))) << p.x() << "," << p.y();
}

TEST_F(RosePanelTest, ThePictureFileIsDrawnFromThePanelsCorner) {
    QImage picture(200, 150, QImage::Format_RGB32);
    picture.fill(QColor(10, 200, 30));
    // One odd pixel pins down origin and scale: a shift of a single pixel would miss it. Unlike
    // the backdrop, no panel offset is applied.
    picture.setPixelColor(3, 4, QColor(250, 1, 2));
    const QString path = m_dir.filePath("window.png");
    ASSERT_TRUE(picture.save(path));
    m_rose->setPictureFile(path.toStdU16String());
    const QImage shown = grabbed(panel());
    EXPECT_EQ(shown.pixelColor(3, 4), QColor(250, 1, 2));
    EXPECT_EQ(shown.pixelColor(100, 100), QColor(10, 200, 30));
}

TEST(ButtonLooks, TheFourLooksDifferAndOwnPicturesWin) {
    QTemporaryDir dir;
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(QColor(100, 100, 100));
    ASSERT_TRUE(image.save(dir.filePath("b.png")));
    ButtonLooks looks = looksFromPicture(dir.filePath("b.png"));
    const auto at = [](const QPixmap& p) { return p.toImage().pixelColor(5, 5); };
    EXPECT_EQ(at(looks.normal), QColor(100, 100, 100));
    // Grey 100 has lightness 100, so the derived looks must be lighter under the pointer, darker
    // when pressed and partly transparent when disabled.
    EXPECT_GT(at(looks.over).lightness(), 100);
    EXPECT_LT(at(looks.pressed).lightness(), 100);
    EXPECT_LT(at(looks.disabled).alpha(), 255);
    QImage own(10, 10, QImage::Format_RGB32);
    // Darker than the base grey, so this colour cannot come from lightening it.
    own.fill(QColor(1, 2, 3));
    ASSERT_TRUE(own.save(dir.filePath("b_over.png")));
    // Loaded again because the first looks were made before b_over.png existed beside b.png.
    looks = looksFromPicture(dir.filePath("b.png"));
    EXPECT_EQ(at(looks.over), QColor(1, 2, 3));
}

TEST(LabelFonts, NumbersMapToInstalledFacesOfTheRightKind) {
    const QStringList installed = QFontDatabase::families();
    for (int number = 1; number <= 14; ++number)
        EXPECT_TRUE(installed.contains(labelFontFamily(number), Qt::CaseInsensitive)) << number;
    // QFontInfo describes the font Qt really matched, not the one asked for, so a proportional
    // substitute would fail here.
    for (int mono : {2, 3, 12}) EXPECT_TRUE(QFontInfo(labelFont(mono, 10, false, false)).fixedPitch()) << mono;
    EXPECT_FALSE(QFontInfo(labelFont(1, 10, false, false)).fixedPitch());
    // A number outside the table falls back to the face of number 1.
    EXPECT_EQ(labelFontFamily(99), labelFontFamily(1));
    const QFont font = labelFont(13, 14, true, true);
    EXPECT_EQ(font.pointSize(), 14);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.italic());
}

}  // namespace
}  // namespace termix::qt
