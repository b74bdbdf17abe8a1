// The speech panel's widget: switch buttons in a row, record-state lamp, level meter, feedback line.
#include "speechpanel/speech_panel_widget.h"

#include <array>

#include <QPainter>

#include "speechpanel/switch_looks.h"

namespace termix::qt {

namespace {
// Pixels left between neighbouring parts and along the panel's edges.
constexpr int kGap = 3;
}

// The buttons and the tip are children of this widget, so Qt deletes them with it. Their places
// are not kept: the rectangles are worked out again from the widget's size and the feedback font
// whenever something is laid out or painted.
SpeechPanelWidget::SpeechPanelWidget(QWidget* parent)
    : QWidget(parent),
      m_practice(new RoseButton(this, QStringLiteral("practiceSwitch"), 1)),
      m_mic(new RoseButton(this, QStringLiteral("micSwitch"), 2)),
      m_recognition(new RoseButton(this, QStringLiteral("recognitionSwitch"), 3)),
      m_playback(new RoseButton(this, QStringLiteral("playbackButton"), 4)),
      m_tip(new TipWidget(this)) {
    // A button turns hot by keyboard focus as well as by the pointer, so the tip is placed from
    // the button, 4 pixels below it, and not from the cursor.
    for (RoseButton* b : {m_practice, m_mic, m_recognition, m_playback})
        b->onHot = [this](RoseButton& hot, bool on) {
            if (on)
                m_tip->showSoon(hot.toolTipText(), hot.mapToGlobal(QPoint(4, hot.height() + 4)));
            else
                m_tip->hideTip();
        };
    // The feedback line takes its height from this font, and the buttons get what is left above
    // it.
    m_feedbackFont.setPointSize(9);
}

// The smaller of the height above the feedback line and a sixth of the width, which leaves the
// lamp and meter about two shares beside the four buttons. At width 300 with height to spare: (300
// - 18) / 6 = 47.
int SpeechPanelWidget::buttonSide() const {
    const int byHeight = feedbackRect().top() - 2 * kGap;
    return std::clamp(std::min(byHeight, (width() - 6 * kGap) / 6), 12, 48);
}

QRect SpeechPanelWidget::feedbackRect() const {
    const int line = QFontMetrics(m_feedbackFont).height() + 2;
    return QRect(kGap, height() - line - kGap, width() - 2 * kGap, line);
}

// Stands after the four buttons, half as wide as one. With side 47 it starts at 3 + 4 * 50 = 203
// and is 23 wide.
QRect SpeechPanelWidget::lampRect() const {
    const int side = buttonSide();
    return QRect(kGap + 4 * (side + kGap), kGap, side / 2, side);
}

QRect SpeechPanelWidget::meterRect() const {
    const QRect lamp = lampRect();
    // QRect::right() is the last pixel inside, hence the extra 1. A lamp at 203, 23 wide, ends at
    // 225 and the meter starts at 229.
    const int left = lamp.right() + kGap + 1;
    const int h = std::max(6, lamp.height() / 2);
    return QRect(left, lamp.center().y() - h / 2, std::max(0, width() - left - kGap), h);
}

void SpeechPanelWidget::resizeEvent(QResizeEvent*) {
    const int side = buttonSide();
    int x = kGap;
    for (RoseButton* b : {m_practice, m_mic, m_recognition, m_playback}) {
        b->move(x, kGap);
        x += side + kGap;
    }
    // The side may have changed with the size, so the looks are asked for again with the switch
    // states last given.
    updateLooks(m_looks[0], m_looks[1], m_looks[2]);
}

// Works by clicking the button, so a scripted change takes the learner's own path. Unknown names,
// hidden buttons and a switch already in the wanted state are left alone; m_looks changes only
// through updateLooks.
void SpeechPanelWidget::learnerSwitch(const QString& which, bool on) {
    const QStringList names = {QStringLiteral("practice"), QStringLiteral("mic"), QStringLiteral("recognition")};
    const int index = int(names.indexOf(which));
    if (index < 0) return;
    // Same order as names and m_looks; one index serves all three.
    RoseButton* button = std::array{m_practice, m_mic, m_recognition}[std::size_t(index)];
    if (!button->isHidden() && m_looks[index] != on) button->click();
}

void SpeechPanelWidget::learnerPlayback() { m_playback->click(); }

void SpeechPanelWidget::updateLooks(bool practiceOn, bool micOn, bool recognitionOn) {
    m_looks[0] = practiceOn;
    m_looks[1] = micOn;
    m_looks[2] = recognitionOn;
    const QSize size(buttonSide(), buttonSide());
    const std::array<RoseButton*, 4> buttons{m_practice, m_mic, m_recognition, m_playback};
    const std::array<QString, 4> roles{QStringLiteral("practice"), QStringLiteral("mic"), QStringLiteral("recognition"),
                                       QStringLiteral("playback")};
    const std::array<bool, 4> on{practiceOn, micOn, recognitionOn, false};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Folder, size and state together decide a picture, so a button whose three are unchanged
        // keeps its looks. Anything new that affects the picture must join this key.
        const LooksSource source{m_folder, size, on[i]};
        if (m_looksMade[i] == source) continue;
        buttons[i]->setLooks(switchLooks(m_folder, roles[i], on[i], size));
        m_looksMade[i] = source;
    }
}

void SpeechPanelWidget::setBackdrop(const QImage& windowPicture) {
    m_backdrop = windowPicture;
    update();
}

void SpeechPanelWidget::setLevel(double level) {
    // Clamped before the comparison, so 120 after 100 repaints nothing.
    level = std::clamp(level, 0.0, 100.0);
    if (level == m_level) return;
    m_level = level;
    update(meterRect());
}

void SpeechPanelWidget::setRecordState(int state) {
    if (state == m_recordState) return;
    m_recordState = state;
    if (state == 4 && !m_marks.empty()) {  // speech heard again: the last verdict is stale
        m_marks.clear();
        update();  // the marks may stand on the line above the feedback
    }
    update(lampRect());
}

void SpeechPanelWidget::setWordMarks(std::vector<WordMark> marks) {
    m_marks = std::move(marks);
    update();  // the feedback line or the line above it
}

void SpeechPanelWidget::setFeedback(const QString& text, bool shown) {
    m_feedback = text;
    m_feedbackShown = shown;
    update();
}

void SpeechPanelWidget::setFeedbackStyle(const QFont& font, const QColor& colour) {
    m_feedbackFont = font;
    m_feedbackColour = colour;
    // A new font changes the feedback line's height and with it the button side, so the row is
    // laid out again. The event is not read, so null will do.
    resizeEvent(nullptr);
    update();
}

QColor SpeechPanelWidget::meterColour(double fraction) {
    if (fraction < 0.6) return QColor(67, 160, 71);
    if (fraction < 0.85) return QColor(253, 216, 53);
    return QColor(229, 57, 53);
}

void SpeechPanelWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // geometry() is in the parent's coordinates, so this copies the part of the picture lying
    // under the panel.
    if (!m_backdrop.isNull()) p.drawImage(QPoint(0, 0), m_backdrop, geometry());  // looks transparent

    // The lamp: grey stopped, blue finished, green listening, orange speech heard.
    static const QColor lamps[] = {QColor(150, 150, 150), QColor(30, 110, 200), QColor(67, 160, 71), QColor(245, 124, 0)};
    // States outside 1..4 take the nearest lamp: 0 shows grey, 7 orange.
    const QColor lamp = lamps[std::clamp(m_recordState, 1, 4) - 1];
    const QRect l = lampRect();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(lamp.darker(150));
    p.setBrush(lamp);
    const int d = std::min(l.width(), l.height()) - 2;
    p.drawEllipse(QRect(l.left(), l.center().y() - d / 2, d, d));
    p.setRenderHint(QPainter::Antialiasing, false);

    // The meter: a scale of 0..100 drawn as a bar, green, then yellow, then red.
    const QRect m = meterRect();
    p.setPen(QColor(120, 120, 120));
    p.setBrush(QColor(250, 250, 250));
    // A one-pixel outline reaches one pixel past the rectangle's width and height, hence the -1.
    p.drawRect(m.adjusted(0, 0, -1, -1));
    const int filled = int((m.width() - 2) * m_level / 100.0 + 0.5);
    // Colour follows the place on the whole scale, not the share of the filled part. With 66
    // columns inside, level 50 fills 33, all green; yellow starts at column 40 and red at 57.
    for (int x = 0; x < filled; ++x)
        p.fillRect(QRect(m.left() + 1 + x, m.top() + 1, 1, m.height() - 2), meterColour(double(x) / (m.width() - 2)));

    QRect line = feedbackRect();
    if (m_feedbackShown && !m_feedback.isEmpty()) {
        p.setFont(m_feedbackFont);
        p.setPen(m_feedbackColour);
        QRect used;
        p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, m_feedback, &used);
        // The marks begin after the text as really drawn; the right edge stays, so the room for
        // them shrinks.
        line.setLeft(used.right() + 3 * kGap);
    }
    // The phrase, each word not heard right underlined in red, so that the learner knows which.
    if (!m_marks.empty()) {
        QFont heard = m_feedbackFont, missed = m_feedbackFont;
        missed.setUnderline(true);
        missed.setBold(true);
        // Missed words are bold and so wider; measuring and drawing must both pick the font here
        // or the fit goes wrong.
        const auto fontOf = [&](const WordMark& mark) -> const QFont& { return mark.heard ? heard : missed; };
        const auto widthOf = [&](const std::vector<WordMark>& marks) {
            int w = 0;
            for (const WordMark& mark : marks)
                w += QFontMetrics(fontOf(mark)).horizontalAdvance(mark.text + u' ');
            return w;
        };
        // A phrase too long for the rest of the line goes to the line above it, where the panel
        // has room below its buttons; too long for that too, only the words not heard are shown,
        // with an ellipsis for the words heard between them, so that the marked word never drops off.
        const QRect above(kGap, line.top() - line.height(), width() - 2 * kGap, line.height());
        // True only when the width or the cap of 48 limits the buttons. With the feedback line at
        // 60, 16 high, the line above starts at 44: buttons of 40 end at 43 and leave room,
        // buttons of 48 do not.
        const bool roomAbove = above.top() >= kGap + buttonSide();
        const auto fits = [&](const std::vector<WordMark>& marks, const QRect& r) { return widthOf(marks) <= r.width() + 1; };
        std::vector<WordMark> shown = m_marks;
        QRect where = line;
        if (!fits(shown, line) && roomAbove && fits(shown, above)) where = above;
        else if (!fits(shown, line)) {
            shown.clear();
            for (const WordMark& mark : m_marks)
                if (!mark.heard) shown.push_back(mark);
                else if (shown.empty() || !shown.back().heard) shown.push_back({QStringLiteral("…"), true});
            if (!fits(shown, line) && roomAbove) where = above;
        }
        int x = where.left();
        for (const WordMark& mark : shown) {
            const QFont& font = fontOf(mark);
            p.setFont(font);
            p.setPen(mark.heard ? m_feedbackColour : QColor(200, 30, 30));
            const int w = QFontMetrics(font).horizontalAdvance(mark.text);
            // Drawing stops at the first word that would cross the right edge. With the edge at
            // 102, a word 40 wide at 63 still fits, as 103 is one past its last pixel.
            if (x + w > where.right() + 1) break;
            p.drawText(QRect(x, where.top(), w, where.height()), Qt::AlignLeft | Qt::AlignVCenter, mark.text);
            x += w + QFontMetrics(font).horizontalAdvance(u' ');
        }
    }
}

}  // namespace termix::qt
