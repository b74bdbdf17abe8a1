// The hyperlinked-text widget: painting, scrolling, pointer and keyboard.
#include "rivet/rivet_text_widget.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>

#include "platform/event_guard.h"

namespace termix::qt {

namespace {
// Turns pointer, key, wheel and scroll bar input into changes of a RivetView, then repaints the
// area that the view reports or the whole widget. Pointer and keyboard meet in setActive, which
// moves the active link and delivers the leave and enter events; clicks go out through click.
// Scrolling ends in setTopLine, which keeps view and bar in step. Whatever moves text or links
// under the pointer must call forgetHit, or mouseMoveEvent would go on trusting an old character
// cell. Handlers run in the middle of these methods and may change the links or destroy the
// widget.
constexpr int kWheelLines = 3;
constexpr int16_t kPrimary = 1;
// Sent for the middle and right buttons, the menu key and Shift with Enter.
constexpr int16_t kOther = 4;
}  // namespace

RivetTextWidget::RivetTextWidget(QWidget* parent)
    : QWidget(parent), m_view(font()), m_scrollBar(new QScrollBar(Qt::Vertical, this)) {
    // Qt no longer clears the background first, so the view has to fill the whole exposed
    // rectangle itself, as its paint does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves arrive only while a button is held, and links would not be entered
    // by hovering.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    m_scrollBar->hide();
    // Using the bar leaves the keyboard focus on the text, so the active link keeps its frame.
    m_scrollBar->setFocusPolicy(Qt::NoFocus);
    // Handles the values that the user sets on the bar. Code here that writes to the bar blocks
    // its signals, so that this does not call back into setTopLine.
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this](int v) { setTopLine(v); });
}

void RivetTextWidget::refresh(const QRegion& region) {
    if (!region.isEmpty()) update(region);
}

void RivetTextWidget::repaintLink(const std::optional<Link>& link) {
    if (link) refresh(m_view.rangeRegion({link->start, link->end}, size()));
}

// Page step at once, range now or later. While the range is stale, the filter on the window waits
// for the next update request; asking again before that is harmless, since Qt keeps one entry per
// filter object.
void RivetTextWidget::updateScrollRange() {
    m_scrollBar->blockSignals(true);
    m_scrollBar->setPageStep(m_view.pageLines(size()));
    m_scrollBar->blockSignals(false);
    // The range needs the whole text laid out. With the view at the top nothing else depends on it
    // until the text is painted, so it waits for that: a long list that is only read (its line
    // numbers, a headless check) is laid out no further than asked.
    m_rangeStale = m_view.topLine() == 0;
    if (!m_rangeStale) return refreshScrollRange();
    // Set at the start of the window's next paint pass, so that the bar is painted once, with its
    // range (set inside this widget's paint, it asked for a second pass: some ms on the first frame).
    window()->installEventFilter(this);
}

// Works once per installation: the first update request removes the filter. The window is compared
// because the widget may have been moved to another one since, and then paintEvent catches up
// instead. The event itself goes on to the window.
bool RivetTextWidget::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::UpdateRequest) {
        watched->removeEventFilter(this);
        if (watched == window() && m_rangeStale) refreshScrollRange();
    }
    return QWidget::eventFilter(watched, event);
}

void RivetTextWidget::refreshScrollRange() {
    // Cleared first, because setTopLine below calls this method again while the flag is set.
    m_rangeStale = false;
    const int last = m_view.lastTopLine(size());
    // A shrinking range clips the bar's value, and the signal for that would scroll the view
    // halfway through the update.
    m_scrollBar->blockSignals(true);
    m_scrollBar->setRange(0, last);
    m_scrollBar->blockSignals(false);
    if (m_view.topLine() > last) setTopLine(last);
    m_scrollBar->blockSignals(true);
    m_scrollBar->setValue(m_view.topLine());
    m_scrollBar->blockSignals(false);
}

void RivetTextWidget::forgetLinks() {
    forgetHit();
    m_pressed.reset();
    // The place stays active but gets the identifier -1, which the Enter and menu keys ignore.
    // LinkLeave for it then carries -1 too.
    if (m_active) m_active->identifier = -1;
}

void RivetTextWidget::setPlainText(const QString& text) {
    // The same text without links or highlights is no change, so the scroll position survives.
    if (!m_view.setPlainText(text)) return;
    forgetLinks();
    updateScrollRange();
    update();
}

void RivetTextWidget::setRichContent(const QString& text, std::vector<ParagraphSource> paragraphs) {
    m_view.setRichContent(text, std::move(paragraphs));
    forgetLinks();
    updateScrollRange();
    update();
}

void RivetTextWidget::addLink(const Link& link) {
    // Checked before forgetHit, so that adding a known link again does not throw away the cached
    // cell.
    if (m_view.hasLink(link)) return;
    forgetHit();
    refresh(m_view.addLink(link, size()));
}

void RivetTextWidget::resetRange(Range range) {
    forgetHit();
    const bool changed = m_view.resetRange(range);
    // Asked after the view has dropped its links. For the range 10 to 30, an active link at 12 to
    // 18 is marked as gone, while one at 25 to 35 reaches outside and is left alone.
    if (m_active && m_active->start >= range.start && m_active->end <= range.end && !m_view.hasLink(*m_active))
        m_active->identifier = -1;
    if (changed) refresh(m_view.rangeRegion(range, size()));
}

void RivetTextWidget::highlightRange(Range range) { refresh(m_view.highlightRange(range, size())); }

void RivetTextWidget::clearHighlight() { refresh(m_view.clearHighlight(size())); }

QString RivetTextWidget::rangeText(Range range) const { return m_view.rangeText(range); }

void RivetTextWidget::setSwitch(int which, int16_t value) {
    if (m_view.setSwitch(which, value)) update();
}

void RivetTextWidget::setHiliteColour(const QColor& colour) {
    if (m_view.setHiliteColour(colour)) update();
}

void RivetTextWidget::setBackImage(const QImage& image) {
    m_view.setBackImage(image);
    update();
}

void RivetTextWidget::setTextFont(const QFont& font) {
    if (font == m_view.layout().font()) return;
    forgetHit();
    setFont(font);
    m_view.setFont(font);
    updateScrollRange();
    update();
}

void RivetTextWidget::setMarginsPx(Margins margins) {
    if (!m_view.setMargins(margins, size())) return;
    // The text has shifted under a pointer that did not move.
    forgetHit();
    updateScrollRange();
    update();
}

void RivetTextWidget::setScrollBarShown(bool shown) {
    if (shown == m_scrollBarShown) return;
    m_scrollBarShown = shown;
    m_scrollBar->setVisible(shown);
    // The handler ignores its argument, so null is fine. It places the bar and lays out again; the
    // bar takes no width from the text, which is narrowed by the margins alone.
    resizeEvent(nullptr);
}

int RivetTextWidget::scrollBarExtent() const { return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this); }

int RivetTextWidget::lineOfPosition(int position) const { return m_view.lineOfPosition(position); }

// Takes lines out of range, since the view clamps them. An unchanged line returns early and leaves
// the hit cell and the picture as they are.
void RivetTextWidget::setTopLine(int line) {
    if (!m_view.setTopLine(line, size())) return;
    forgetHit();
    if (m_rangeStale) {
        refreshScrollRange();  // sets the value too, which a stale range would clip
    } else {
        m_scrollBar->blockSignals(true);
        m_scrollBar->setValue(m_view.topLine());
        m_scrollBar->blockSignals(false);
    }
    update();
}

void RivetTextWidget::showPosition(int position) { setTopLine(m_view.topLineShowing(position, size())); }

QRect RivetTextWidget::linkRect(int identifier) {
    const std::optional<Link> link = m_view.linkWithIdentifier(identifier);
    if (!link || link->end < link->start) return {};
    // Scroll first: the rectangle is in widget coordinates and depends on the top line.
    showPosition(link->start);
    return m_view.linkRect(*link, size());
}

std::optional<Link> RivetTextWidget::linkAt(QPoint widgetPoint) const { return linkAt(widgetPoint, nullptr); }

std::optional<Link> RivetTextWidget::linkAt(QPoint widgetPoint, QRectF* cell) const {
    // Emptied before the early return, so a point on the scroll bar leaves the caller no cell to
    // cache.
    if (cell) *cell = QRectF();
    if (m_scrollBarShown && m_scrollBar->geometry().contains(widgetPoint)) return std::nullopt;
    return m_view.linkAt(widgetPoint, size(), cell);
}

void RivetTextWidget::setActive(std::optional<Link> link, bool byKeyboard) {
    if (byKeyboard) forgetHit();  // the pointer's next move takes the link back
    // Still the same link, so no events go out; only the source of the move, which decides on the
    // focus frame, is noted.
    if (link == m_active) {
        m_activeByKeyboard = byKeyboard;
        return;
    }
    const std::optional<Link> old = m_active;
    // Stored before the handlers run, so they already see the new link as active. For a move from
    // link A to link B the order is LinkLeave for A, then LinkEnter for B.
    m_active = link;
    m_activeByKeyboard = byKeyboard;
    refresh(m_view.setPointed(link, size()));  // the pointed look moves with it
    // The LinkLeave handler may destroy this widget; the guarded pointer tells before a member is
    // touched again.
    QPointer<RivetTextWidget> alive(this);
    if (old) {
        if (byKeyboard || hasFocus()) repaintLink(old);  // the focus frame moves away
        deliver("RivetText", "LinkLeave", m_events.LinkLeave, old->identifier, 0, old->start, old->end);
        if (!alive) return;
    }
    if (link) {
        // With switch 2 on, an entered link is remembered and painted differently from then on, so
        // it needs a repaint for the pointer as well.
        if (m_view.linkSwitch(2) != 0) {
            m_view.markEntered(*link);
            repaintLink(link);
        } else if (byKeyboard) {
            repaintLink(link);
        }
        // A link reached by keys can lie outside the view; it is scrolled in before the handler
        // hears of it.
        if (byKeyboard) showPosition(link->start);
        deliver("RivetText", "LinkEnter", m_events.LinkEnter, link->identifier, 0, link->start, link->end);
    }
}

void RivetTextWidget::click(const Link& link, int16_t button) {
    // With switch 3 on, a primary click makes the link the sole highlight. This comes before the
    // event, so highlights set by the handler are not cleared again.
    if (m_view.linkSwitch(3) != 0 && button == kPrimary) {
        clearHighlight();
        highlightRange({link.start, link.end});
    }
    deliver("RivetText", "LinkClick", m_events.LinkClick, link.identifier, 0, link.start, link.end, button);
}

void RivetTextWidget::stepLink(bool forward) {
    // The active link comes first, then the place remembered when the focus left, and otherwise no
    // starting point. If the view finds no further link, the current one stays active.
    const std::optional<int32_t> from = m_active ? std::optional<int32_t>(m_active->start) : m_keyboardFrom;
    if (const std::optional<Link> to = m_view.stepLink(from, forward)) setActive(to, true);
}

void RivetTextWidget::paintEvent(QPaintEvent* event) {
    if (m_rangeStale) refreshScrollRange();  // not painted by its window's pass: the bar is painted after this
    QPainter painter(this);
    const bool framed = m_active && m_activeByKeyboard && hasFocus();
    m_view.paint(painter, event->rect(), size(), palette(), framed ? m_active : std::nullopt);
}

void RivetTextWidget::resizeEvent(QResizeEvent*) {
    const int extent = scrollBarExtent();
    m_scrollBar->setGeometry(width() - extent, 0, extent, height());
    forgetHit();
    // The new width can change the line breaks, so the layout must have it before the scroll range
    // is worked out.
    m_view.relayout(size());
    updateScrollRange();
}

void RivetTextWidget::mouseMoveEvent(QMouseEvent* event) {
    // Moving the pointer gives up the place remembered for the keyboard.
    m_keyboardFrom.reset();
    const QPoint at = event->position().toPoint();
    // The bar can cover part of the cached cell, so a point on it does not count as a hit.
    m_lastMoveCached = m_hitCell.contains(at) && !(m_scrollBarShown && m_scrollBar->geometry().contains(at));
    if (m_lastMoveCached) return;
    QRectF cell;
    const std::optional<Link> link = linkAt(at, &cell);
    // A handler that adds a link, for example, raises the counter from 7 to 8; the cell found
    // before it is then not stored.
    const unsigned before = m_hitChanges;
    QPointer<RivetTextWidget> alive(this);
    setActive(link, false);
    // The enter and leave handlers may have changed the links (or closed the window).
    if (alive && m_hitChanges == before) m_hitCell = cell;
}

void RivetTextWidget::mousePressEvent(QMouseEvent* event) {
    const auto link = linkAt(event->position().toPoint());
    setActive(link, false);
    m_pressed = link;
}

void RivetTextWidget::mouseReleaseEvent(QMouseEvent* event) {
    // Taken and cleared in one step. A click needs press and release on an equal link, so dragging
    // off it cancels the click.
    const std::optional<Link> pressed = std::exchange(m_pressed, std::nullopt);
    const auto link = linkAt(event->position().toPoint());
    if (!link || link != pressed) return;
    const int16_t code = event->button() == Qt::LeftButton ? kPrimary : kOther;
    if (event->button() == Qt::LeftButton || event->button() == Qt::MiddleButton || event->button() == Qt::RightButton)
        click(*link, code);
}

void RivetTextWidget::leaveEvent(QEvent*) {
    forgetHit();
    // A link chosen by keys stays active when the pointer leaves the widget.
    if (!m_activeByKeyboard) setActive(std::nullopt, false);
}

void RivetTextWidget::wheelEvent(QWheelEvent* event) {
    // One wheel notch is 120 units: a delta of 240 gives 2 steps and moves the view up 6 lines.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0) setTopLine(m_view.topLine() - steps * kWheelLines);
    event->accept();
}

void RivetTextWidget::keyPressEvent(QKeyEvent* event) {
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Right: stepLink(true); break;
    case Qt::Key_Up:
    case Qt::Key_Left: stepLink(false); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_active && m_active->identifier != -1) click(*m_active, shift ? kOther : kPrimary);
        break;
    case Qt::Key_Menu:
        if (m_active && m_active->identifier != -1) click(*m_active, kOther);
        break;
    case Qt::Key_PageDown: setTopLine(m_view.topLine() + m_scrollBar->pageStep()); break;
    case Qt::Key_PageUp: setTopLine(m_view.topLine() - m_scrollBar->pageStep()); break;
    // Other keys, such as Tab, go to the base class; returning here skips the accept below.
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void RivetTextWidget::focusInEvent(QFocusEvent* event) {
    // Back on the link the keyboard was on when the focus left.
    if (!m_active && m_keyboardFrom) {
        // The text may have changed meanwhile; if no link holds that position now, none is
        // entered.
        if (const std::optional<Link> link = m_view.linkHolding(*m_keyboardFrom)) setActive(link, true);
    }
    QWidget::focusInEvent(event);
}

void RivetTextWidget::focusOutEvent(QFocusEvent* event) {
    // The arrows go on from here when the focus comes back (the window is disabled while it plays).
    if (m_activeByKeyboard) {
        m_keyboardFrom = m_active->start;
        setActive(std::nullopt, true);
    }
    QWidget::focusOutEvent(event);
}

void RivetTextWidget::contextMenuEvent(QContextMenuEvent* event) {
    // The secondary button and the menu key are link clicks with code 4; there is no menu.
    event->accept();
}

}  // namespace termix::qt
