// A small custom tool-tip: its own text size, fore, shadow and back colours, and showing time.
#include "rose/tip_widget.h"

#include <QPainter>

namespace termix::qt {

namespace {
constexpr int kDelayMs = 450;
// The padding lies on every side of the text, in showNow's size as well as in paintEvent's text
// rectangle, so both must use the same value.
constexpr int kPadding = 4;
}  // namespace

TipWidget::TipWidget(QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_delay.setSingleShot(true);
    m_expiry.setSingleShot(true);
    connect(&m_delay, &QTimer::timeout, this, &TipWidget::showNow);
    connect(&m_expiry, &QTimer::timeout, this, &TipWidget::hideTip);
}

QFont TipWidget::tipFont() const {
    QFont font = parentWidget() ? parentWidget()->font() : QFont();
    // A style size of 0 or less falls back to 8 points, because QFont accepts only positive point
    // sizes.
    font.setPointSize(m_style.pointSize > 0 ? m_style.pointSize : 8);
    font.setBold(m_style.bold);
    return font;
}

// Only stores the text and place and starts the wait; showNow does the rest when m_delay runs out.
// Hiding comes first, so a disabled style or an empty text also takes away the tip already on
// screen.
void TipWidget::showSoon(const QString& text, const QPoint& globalPos) {
    hideTip();
    if (!m_style.enabled || text.isEmpty()) return;
    m_text = text;
    m_pos = globalPos;
    m_delay.start(kDelayMs);
}

void TipWidget::hideTip() {
    // Both timers must stop: a running m_delay would bring the tip up after it was hidden, and an
    // old m_expiry would cut the next tip short.
    m_delay.stop();
    m_expiry.stop();
    hide();
}

void TipWidget::showNow() {
    const QFontMetrics metrics(tipFont());
    // The extra pixel makes room for the shadow, drawn one pixel right and down: a text of 50 by
    // 12 gives a tip of 59 by 21.
    const QSize size = metrics.size(Qt::TextSingleLine, m_text) + QSize(2 * kPadding + 1, 2 * kPadding + 1);
    setGeometry(QRect(m_pos, size));
    show();
    raise();
    if (m_style.timeMs > 0) m_expiry.start(m_style.timeMs);
}

void TipWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), m_style.back);
    p.setPen(m_style.fore);
    // A one-pixel pen draws the right and bottom edges just outside the rectangle, so it is shrunk
    // by one to keep them visible.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setFont(tipFont());
    const QRect text = rect().adjusted(kPadding, kPadding, -kPadding, -kPadding);
    // The shadow goes first, so that the text in the fore colour lies over it.
    p.setPen(m_style.shadow);
    p.drawText(text.translated(1, 1), Qt::AlignLeft | Qt::AlignVCenter, m_text);
    p.setPen(m_style.fore);
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, m_text);
}

}  // namespace termix::qt
