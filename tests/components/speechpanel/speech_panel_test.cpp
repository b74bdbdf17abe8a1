// The speech panel: switch events only on the learner's clicks, states in step, meter and feedback drawn.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "platform/qt_bridge.h"
#include "speechpanel/create_speech_panel.h"
#include "speechpanel/sr_vis_control.h"

namespace termix::qt {
namespace {

// The fixture gives each test a newly made panel in a window that is really shown. The bound
// handlers append a short string to m_log in call order, so comparing the whole vector checks
// which events came, their order, and that no others came with them.
class SpeechPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_window.resize(400, 300);
        m_window.show();
        // Tests read visibility and grab pixels, so the window must be on screen first. If this
        // fails, SetUp returns with m_sr still null, and GoogleTest does not run the test body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        m_sr = createSrVisInterface(&m_window, u"Sr_VisInterface", Place{100, 100, 182, 76});
        m_sr->setVisible(true);
        SrVisInterfaceEvents events;
        events.MicSwitchChanged = [this](bool on) { m_log.push_back(on ? "mic on" : "mic off"); };
        events.SrModeSwitchedOn = [this](bool on) { m_log.push_back(on ? "sr on" : "sr off"); };
        events.RecModeSwitchedOn = [this](bool on) { m_log.push_back(on ? "practice on" : "practice off"); };
        events.PlayBackClicked = [this] { m_log.push_back("playback"); };
        m_sr->bindEvents(events);
        // The last argument decides whether recognition is available: the backdrop test passes
        // false and then reads SrAvailable() as false. Clicks on the recognition button need it
        // true.
        m_sr->InitInterface(u"", nullptr, true);
    }

    // The cast is to a reference, so another implementation behind the interface throws
    // std::bad_cast here instead of yielding a null pointer.
    SrVisControl& control() { return dynamic_cast<SrVisControl&>(*m_sr); }
    void click(RoseButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, 4)); }

    // Members are destroyed in reverse order, so m_sr goes before the window it was created with.
    // Keep the window declared first.
    QWidget m_window;
    std::unique_ptr<ISrVisInterface> m_sr;
    std::vector<std::string> m_log;
};

TEST_F(SpeechPanelTest, ClicksOnTheSwitchesRaiseTheirEventsWithTheNewState) {
    SpeechPanelWidget* panel = control().panel();
    // Practice has to come first: while it is off, the microphone and recognition switches ignore
    // clicks and the log would stay short.
    click(panel->practice());
    click(panel->mic());
    click(panel->recognition());
    click(panel->mic());
    EXPECT_EQ(m_log, (std::vector<std::string>{"practice on", "mic on", "sr on", "mic off"}));
    EXPECT_TRUE(m_sr->RecModeOn());
    EXPECT_FALSE(m_sr->MicSwitchOn());
    EXPECT_TRUE(m_sr->SrModeOn());
}

// The switches' looks are made again only when what they show changes: the state, the size.
TEST_F(SpeechPanelTest, TheSwitchLooksFollowTheStateAndTheSize) {
    SpeechPanelWidget* panel = control().panel();
    const QImage off = panel->practice()->looks().normal.toImage();
    // The microphone's look is the control sample: switching practice must leave it unchanged.
    const QImage mic = panel->mic()->looks().normal.toImage();
    m_sr->setRecModeOn(true);
    const QImage on = panel->practice()->looks().normal.toImage();
    EXPECT_NE(on, off);
    EXPECT_EQ(panel->mic()->looks().normal.toImage(), mic);
    m_sr->setSrFeedbackFontSize(11);  // a style change asks for the same looks again
    EXPECT_EQ(panel->practice()->looks().normal.toImage(), on);
    m_sr->setRecModeOn(false);
    EXPECT_EQ(panel->practice()->looks().normal.toImage(), off);
    const QSize before = panel->practice()->looks().normal.size();
    panel->resize(panel->width() * 2, panel->height() * 2);
    EXPECT_NE(panel->practice()->looks().normal.size(), before);
}

TEST_F(SpeechPanelTest, PropertyWritesRaiseNoEvents) {
    m_sr->setRecModeOn(true);
    m_sr->setMicSwitchOn(true);
    m_sr->setSrModeOn(true);
    m_sr->setPlayBackEnabled(true);
    // Practice goes off last to show that the microphone and recognition states outlive it: both
    // still read true below.
    m_sr->setRecModeOn(false);
    EXPECT_TRUE(m_log.empty());
    EXPECT_TRUE(m_sr->MicSwitchOn());
    EXPECT_TRUE(m_sr->SrModeOn());
    EXPECT_FALSE(m_sr->RecModeOn());
}

TEST_F(SpeechPanelTest, MicAndRecognitionWorkOnlyWhilePractising) {
    // Two ways in are tried while practice is off, a real click on the button and a direct call on
    // the control. Neither may log an event.
    click(control().panel()->mic());
    control().learnerToggleRecognition();
    EXPECT_TRUE(m_log.empty());
    EXPECT_FALSE(m_sr->MicSwitchOn());
    control().learnerTogglePractice();
    control().learnerToggleMic();
    EXPECT_EQ(m_log, (std::vector<std::string>{"practice on", "mic on"}));
}

TEST_F(SpeechPanelTest, RecognitionIsOfferedOnlyWhenAvailable) {
    // Practice is switched on by property, which raises no event, so the log holds nothing but
    // what the recognition switch does.
    m_sr->setRecModeOn(true);
    m_sr->setSrAvailable(false);
    EXPECT_FALSE(control().panel()->recognition()->isVisible());
    // The button is hidden by now, so the call goes to the control directly: the refusal must not
    // depend on the button being out of reach.
    control().learnerToggleRecognition();
    EXPECT_TRUE(m_log.empty());
    m_sr->setSrAvailable(true);
    EXPECT_TRUE(control().panel()->recognition()->isVisible());
    click(control().panel()->recognition());
    EXPECT_EQ(m_log, (std::vector<std::string>{"sr on"}));
}

TEST_F(SpeechPanelTest, PlaybackClicksArriveOnlyWhenEnabled) {
    RoseButton* playback = control().panel()->playback();
    click(playback);
    EXPECT_TRUE(m_log.empty());
    m_sr->setPlayBackEnabled(true);
    click(playback);
    // The second "playback" in the log comes from the keyboard: Space activates the focused button
    // just as a click does.
    playback->setFocus();
    QTest::keyClick(playback, Qt::Key_Space);
    EXPECT_EQ(m_log, (std::vector<std::string>{"playback", "playback"}));
}

QImage grabbed(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Counts exact matches only. Antialiased edge pixels blend with the background and drop out, so
// callers ask for more than 10 pixels rather than a precise number.
int countColour(const QImage& image, QColor colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == colour;
    return n;
}

TEST_F(SpeechPanelTest, TheMeterFillsInProportionToTheLevel) {
    SpeechPanelWidget* panel = control().panel();
    const QRect meter = panel->meterRect();
    const int row = meter.center().y();
    // Scans the meter's middle row without its first and last columns. A column counts as filled
    // when it differs from the empty colour (250, 250, 250), so a change of that colour in the
    // panel must be made here too.
    auto filledColumns = [&] {
        const QImage image = grabbed(panel);
        int n = 0;
        for (int x = meter.left() + 1; x < meter.right(); ++x) n += image.pixelColor(x, row) != QColor(250, 250, 250);
        return n;
    };
    m_sr->ShowLevel(25);
    const int quarter = filledColumns();
    m_sr->ShowLevel(100);
    const int full = filledColumns();
    m_sr->ShowLevel(250);  // beyond the scale: full
    EXPECT_EQ(filledColumns(), full);
    // The tolerance absorbs rounding to whole columns: if full were 80 columns, a quarter could be
    // 16 to 24.
    EXPECT_NEAR(double(quarter) / full, 0.25, 0.05);
    m_sr->ResetLevel();
    EXPECT_EQ(filledColumns(), 0);
}

TEST_F(SpeechPanelTest, TheFeedbackLineIsDrawnInItsColourOnlyWhenShown) {
    const QColor colour(200, 0, 100);
    // The lowest byte is red: 0xC8 is 200, then 0x00 green, then 0x64 is 100 blue, which gives the
    // QColor above.
    m_sr->setSrFeedbackForeColor(0x006400C8);
    m_sr->setSrFeedbackFontSize(12);
    m_sr->setSrFeedbackFontBold(true);
    m_sr->setSrFeedbackText(u"Not Understood");
    EXPECT_EQ(countColour(grabbed(control().panel()), colour), 0);
    m_sr->setSrFeedbackShown(true);
    EXPECT_GT(countColour(grabbed(control().panel()), colour), 10);
}

TEST_F(SpeechPanelTest, TheRecordStatesLookDifferent) {
    SpeechPanelWidget* panel = control().panel();
    std::vector<QImage> looks;
    for (int state : {1, 2, 3, 4}) {
        m_sr->setRecordState(state);
        looks.push_back(grabbed(panel));
    }
    // Compares each pair once, six for four states. States start at 1, hence the + 1 in the
    // message.
    for (std::size_t a = 0; a < looks.size(); ++a)
        for (std::size_t b = a + 1; b < looks.size(); ++b) EXPECT_NE(looks[a], looks[b]) << a + 1 << " and " << b + 1;
}

TEST_F(SpeechPanelTest, TheBackdropIsThePartOfTheWindowPictureUnderThePanel) {
    QImage picture(400, 300, QImage::Format_RGB32);
    // Red and green encode the position, so a shifted backdrop shows up as a wrong colour. The
    // pixel checked below is (281, 175) in the window: red 281 % 256 = 25, green 175, blue 77.
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) picture.setPixelColor(x, y, QColor(x % 256, y % 256, 77));
    m_sr->InitInterface(u"", pictureOf(picture), false);
    const QImage shown = grabbed(control().panel());
    // The last pixel of the 182 by 76 panel. Adding (100, 100), the panel's place in the window,
    // gives the matching picture pixel.
    const QPoint corner(181, 75);  // away from the buttons, meter and feedback line
    EXPECT_EQ(shown.pixelColor(corner), picture.pixelColor(corner + QPoint(100, 100)));
    EXPECT_FALSE(m_sr->SrAvailable());
}

TEST_F(SpeechPanelTest, TheCustomPointerShowsTheMouseIcon) {
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    m_sr->setMouseIcon(pictureOf(icon, 3));
    m_sr->setMousePointer(99);
    EXPECT_EQ(control().panel()->cursor().shape(), Qt::BitmapCursor);
    m_sr->setMousePointer(0);
    EXPECT_EQ(control().panel()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(SpeechPanelTest, AThrowingHandlerIsContained) {
    SrVisInterfaceEvents events;
    events.RecModeSwitchedOn = [](bool) { throw std::runtime_error("handler failure"); };
    m_sr->bindEvents(events);
    // Qt does not support exceptions passing through its event delivery, so the throw must stop
    // inside the control. The switch still keeps its new state.
    EXPECT_NO_THROW(click(control().panel()->practice()));
    EXPECT_TRUE(m_sr->RecModeOn());
}

// The word not heard is drawn in the mark colour, the others in the feedback colour; new speech
// clears the marks.
TEST_F(SpeechPanelTest, TheWordNotHeardIsMarkedUntilSpeechIsHeardAgain) {
    const QColor mark(200, 30, 30);
    // Each verdict reads word=flag:score, and flag 0 means not heard. Here only "much" has it, so
    // marks[1] is the one drawn in the mark colour.
    m_sr->setWordMarks(u"How much is this?", u"how=1:0.40 much=0:-3.82 is=1:-0.24 this=1:0.10");
    const auto& marks = control().panel()->wordMarks();
    ASSERT_EQ(marks.size(), 4u);
    EXPECT_EQ(marks[1].text, "much");
    EXPECT_FALSE(marks[1].heard);
    EXPECT_TRUE(marks[3].heard);
    EXPECT_EQ(marks[3].text, "this?");  // the phrase's own spelling
    EXPECT_GT(countColour(grabbed(control().panel()), mark), 10);
    m_sr->setRecordState(4);
    EXPECT_TRUE(control().panel()->wordMarks().empty());
    EXPECT_EQ(countColour(grabbed(control().panel()), mark), 0);
}

// A phrase longer than the panel beside the feedback text still shows the word not heard: on the
// line above, or as that word alone between ellipses.
TEST_F(SpeechPanelTest, TheWordNotHeardStaysInSightInALongPhrase) {
    const QColor mark(200, 30, 30);
    m_sr->setSrFeedbackFontSize(12);
    m_sr->setSrFeedbackFontBold(true);
    m_sr->setSrFeedbackText(u"Not Understood");
    m_sr->setSrFeedbackShown(true);
    // The unheard word is third of four in the first case and last of ten in the second, where
    // simply cutting off the end of the line would hide it.
    const struct {
        const char16_t* phrase;
        const char16_t* verdicts;
    } cases[] = {
        {u"Nice to meet you.", u"nice=1:0.94 to=1:-0.80 meet=0:-3.60 you=1:0.36"},
        {u"Sorry, I do not understand what you mean at all.",
         u"sorry=1:1 i=1:1 do=1:1 not=1:1 understand=1:1 what=1:1 you=1:1 mean=1:1 at=1:1 all=0:-2.5"},
    };
    for (const auto& c : cases) {
        m_sr->setWordMarks(c.phrase, c.verdicts);
        EXPECT_GT(countColour(grabbed(control().panel()), mark), 10) << QString::fromUtf16(c.phrase).toStdString();
    }
}

TEST(WordMarks, ReadTheVerdictsOfAnyPhrase) {
    // Words that do not line up with the phrase's spaces keep the recogniser's spelling.
    auto marks = wordMarks(u"well-known"_qs, u"well=1:0.2 known=0:"_qs);
    // The phrase has one space-separated word but there are two verdicts, so the marks take "well"
    // and "known" from the verdicts. The empty score after "known=0:" is accepted.
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].text, "well");
    EXPECT_FALSE(marks[1].heard);
    EXPECT_TRUE(wordMarks(u""_qs, u"a=1:0"_qs).empty());
    // "=1:0" has no word and "junk" has no verdict, so both are dropped and a and b remain.
    EXPECT_EQ(wordMarks(u"a b"_qs, u"=1:0 a=1:0.1 junk b=0:"_qs).size(), 2u);
}

}  // namespace
}  // namespace termix::qt

int main(int argc, char** argv) {
    // Must run before QApplication is constructed, which is when Qt picks its platform plugin. A
    // value set by the caller wins, so the tests can also run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
