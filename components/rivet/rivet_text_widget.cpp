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

#include "rivet/event_delivery.h"

namespace termix::qt {

namespace {
constexpr int kWheelLines = 3;
constexpr int16_t kPrimary = 1;
constexpr int16_t kOther = 4;

bool overlaps(Range a, int32_t start, int32_t end) { return a.start <= end && a.end >= start; }
}  // namespace

RivetTextWidget::RivetTextWidget(QWidget* parent) : QWidget(parent), m_scrollBar(new QScrollBar(Qt::Vertical, this)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    m_scrollBar->hide();
    m_scrollBar->setFocusPolicy(Qt::NoFocus);
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this](int v) { setTopLine(v); });
    m_layout.setFont(font());
    m_layout.setContent(QString(), plainParagraphs(QString()));
}

QRectF RivetTextWidget::textArea() const {
    return QRectF(m_margins.left, m_margins.top, std::max(1, width() - m_margins.left - m_margins.right),
                  std::max(1, height() - m_margins.top - m_margins.bottom));
}

QPointF RivetTextWidget::origin() const {
    const qreal scrolled = m_layout.lineCount() > m_topLine ? m_layout.line(m_topLine).y : 0;
    return QPointF(m_margins.left, m_margins.top - scrolled);
}

void RivetTextWidget::relayoutWidth() {
    forgetHit();
    m_layout.setWidth(textArea().width());
    updateScrollRange();
}

void RivetTextWidget::updateScrollRange() {
    const int last = m_layout.lastTopLine(textArea().height());
    m_scrollBar->blockSignals(true);
    m_scrollBar->setRange(0, last);
    m_scrollBar->setPageStep(std::max(1, int(textArea().height() / std::max<qreal>(1, QFontMetricsF(m_layout.font()).height()))));
    m_scrollBar->blockSignals(false);
    if (m_topLine > last) setTopLine(last);
    m_scrollBar->blockSignals(true);
    m_scrollBar->setValue(m_topLine);
    m_scrollBar->blockSignals(false);
}

void RivetTextWidget::dropLinks() {
    forgetHit();
    m_links.clear();
    m_highlights.clear();
    m_entered.clear();
    m_pressed.reset();
    // The learner is still on that place; the next move reports the link as gone.
    if (m_active) m_active->identifier = -1;
}

void RivetTextWidget::setPlainText(const QString& text) {
    if (text == m_layout.text() && m_links.size() == 0 && m_highlights.empty()) return;
    dropLinks();
    m_layout.setContent(text, plainParagraphs(text));
    m_topLine = 0;
    updateScrollRange();
    update();
}

void RivetTextWidget::setRichContent(const QString& text, std::vector<ParagraphSpec> paragraphs) {
    dropLinks();
    m_layout.setContent(text, std::move(paragraphs));
    m_topLine = 0;
    updateScrollRange();
    update();
}

void RivetTextWidget::addLink(const Link& link) {
    if (m_links.contains(link)) return;
    forgetHit();
    m_links.add(link);
    if (m_switches[0] != 0) repaintRange({link.start, link.end});
}

void RivetTextWidget::resetRange(Range range) {
    forgetHit();
    bool changed = m_links.removeWithin(range.start, range.end);
    auto within = [&](Range r) { return r.start >= range.start && r.end <= range.end; };
    const auto entered = std::remove_if(m_entered.begin(), m_entered.end(), within);
    const auto highlighted = std::remove_if(m_highlights.begin(), m_highlights.end(), within);
    changed = changed || entered != m_entered.end() || highlighted != m_highlights.end();
    m_entered.erase(entered, m_entered.end());
    m_highlights.erase(highlighted, m_highlights.end());
    if (m_active && m_active->start >= range.start && m_active->end <= range.end && !m_links.contains(*m_active))
        m_active->identifier = -1;
    if (changed) repaintRange(range);
}

void RivetTextWidget::highlightRange(Range range) {
    range.start = std::max(0, range.start);
    range.end = std::min<int32_t>(range.end, int32_t(m_layout.text().size()) - 1);
    if (range.end < range.start) return;
    if (std::find(m_highlights.begin(), m_highlights.end(), range) != m_highlights.end()) return;
    m_highlights.push_back(range);
    repaintRange(range);
}

void RivetTextWidget::clearHighlight() {
    if (m_highlights.empty()) return;
    const auto old = std::move(m_highlights);
    m_highlights.clear();
    for (const Range& r : old) repaintRange(r);
}

QString RivetTextWidget::rangeText(Range range) const {
    const int n = int(m_layout.text().size());
    const int start = std::clamp(range.start, 0, n);
    const int end = std::clamp(range.end, start - 1, n - 1);
    return m_layout.text().mid(start, end - start + 1);
}

void RivetTextWidget::setSwitch(int which, int16_t value) {
    int16_t& slot = m_switches[std::size_t(which - 1)];
    if (slot == value) return;
    slot = value;
    if (which != 3) update();
}

void RivetTextWidget::setHiliteColour(const QColor& colour) {
    if (colour == m_hilite) return;
    m_hilite = colour;
    if (!m_highlights.empty()) update();
}

void RivetTextWidget::setBackImage(const QImage& image) {
    m_back = image;
    update();
}

void RivetTextWidget::setTextFont(const QFont& font) {
    if (font == m_layout.font()) return;
    forgetHit();
    setFont(font);
    m_layout.setFont(font);
    updateScrollRange();
    update();
}

void RivetTextWidget::setMarginsPx(Margins margins) {
    if (margins.left == m_margins.left && margins.top == m_margins.top && margins.right == m_margins.right &&
        margins.bottom == m_margins.bottom)
        return;
    m_margins = margins;
    relayoutWidth();
    update();
}

void RivetTextWidget::setScrollBarShown(bool shown) {
    if (shown == m_scrollBarShown) return;
    m_scrollBarShown = shown;
    m_scrollBar->setVisible(shown);
    resizeEvent(nullptr);
}

int RivetTextWidget::scrollBarExtent() const { return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this); }

int RivetTextWidget::lineOfPosition(int position) const { return m_layout.lineOfPosition(position); }

void RivetTextWidget::setTopLine(int line) {
    line = std::clamp(line, 0, m_layout.lastTopLine(textArea().height()));
    if (line == m_topLine) return;
    m_topLine = line;
    m_scrollBar->blockSignals(true);
    m_scrollBar->setValue(line);
    m_scrollBar->blockSignals(false);
    update();
}

void RivetTextWidget::showPosition(int position) {
    const int line = m_layout.lineOfPosition(position);
    if (line < m_topLine) {
        setTopLine(line);
        return;
    }
    const VisualLine& l = m_layout.line(line);
    const qreal bottom = l.y + l.height - m_layout.line(m_topLine).y;
    if (bottom <= textArea().height()) return;
    int top = m_topLine;
    while (top < line && l.y + l.height - m_layout.line(top).y > textArea().height()) ++top;
    setTopLine(top);
}

QRect RivetTextWidget::linkRect(int identifier) {
    const std::optional<Link> link = m_links.withIdentifier(identifier);
    if (!link || link->end < link->start) return {};
    showPosition(link->start);
    const QList<QRectF> rects = m_layout.rangeRects(link->start, link->end);
    if (rects.isEmpty()) return {};
    return rects.front().translated(origin()).intersected(textArea()).toAlignedRect();
}

std::optional<Link> RivetTextWidget::linkAt(QPoint widgetPoint) const { return linkAt(widgetPoint, nullptr); }

std::optional<Link> RivetTextWidget::linkAt(QPoint widgetPoint, QRectF* cell) const {
    if (cell) *cell = QRectF();
    if (!textArea().contains(widgetPoint)) return std::nullopt;
    if (m_scrollBarShown && m_scrollBar->geometry().contains(widgetPoint)) return std::nullopt;
    const int position = m_layout.charAt(QPointF(widgetPoint) - origin(), cell);
    if (position < 0) return std::nullopt;
    return m_links.at(position);
}

void RivetTextWidget::repaintRange(Range range) {
    if (range.end < range.start) return;
    const QPointF o = origin();
    const QRectF area = textArea();
    QRegion region;
    for (const QRectF& r : m_layout.rangeRects(range.start, range.end)) {
        const QRectF shown = r.translated(o).intersected(area);
        if (!shown.isEmpty()) region += shown.toAlignedRect().adjusted(-1, -1, 1, 1);
    }
    if (!region.isEmpty()) update(region);
}

void RivetTextWidget::repaintLink(const std::optional<Link>& link) {
    if (link) repaintRange({link->start, link->end});
}

void RivetTextWidget::setActive(std::optional<Link> link, bool byKeyboard) {
    if (byKeyboard) forgetHit();  // the pointer's next move takes the link back
    if (link == m_active) {
        m_activeByKeyboard = byKeyboard;
        return;
    }
    const std::optional<Link> old = m_active;
    m_active = link;
    m_activeByKeyboard = byKeyboard;
    QPointer<RivetTextWidget> alive(this);
    if (old) {
        if (byKeyboard || hasFocus()) repaintLink(old);  // the focus frame moves away
        deliver("LinkLeave", m_events.LinkLeave, old->identifier, 0, old->start, old->end);
        if (!alive) return;
    }
    if (link) {
        if (m_switches[1] != 0) {
            const Range r{link->start, link->end};
            if (std::find(m_entered.begin(), m_entered.end(), r) == m_entered.end()) m_entered.push_back(r);
            repaintLink(link);
        } else if (byKeyboard) {
            repaintLink(link);
        }
        if (byKeyboard) showPosition(link->start);
        deliver("LinkEnter", m_events.LinkEnter, link->identifier, 0, link->start, link->end);
    }
}

void RivetTextWidget::click(const Link& link, int16_t button) {
    if (m_switches[2] != 0 && button == kPrimary) {
        clearHighlight();
        highlightRange({link.start, link.end});
    }
    deliver("LinkClick", m_events.LinkClick, link.identifier, 0, link.start, link.end, button);
}

void RivetTextWidget::stepLink(bool forward) {
    const std::optional<int32_t> from = m_active ? std::optional<int32_t>(m_active->start) : std::nullopt;
    const std::optional<Link> to = forward ? m_links.next(from) : m_links.previous(from);
    if (to) setActive(to, true);
}

void RivetTextWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Base));
    if (!m_back.isNull()) painter.drawImage(QPoint(0, 0), m_back);
    const QRectF area = textArea();
    painter.setClipRect(area.intersected(QRectF(event->rect())));
    painter.setPen(palette().color(QPalette::Text));
    const QPointF o = origin();
    const QRectF clip = QRectF(event->rect()).intersected(area).translated(-o);
    m_layout.draw(painter, o, clip, [this](int start, int length) { return looks(start, length); });
    if (m_active && m_activeByKeyboard && hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        for (const QRectF& r : m_layout.rangeRects(m_active->start, m_active->end))
            painter.drawRect(r.translated(o).adjusted(0, 0, -1, -1));
    }
}

std::vector<TextLayout::Look> RivetTextWidget::looks(int start, int length) const {
    // The text is cut into segments of one look each: link colour, then the hover look, then
    // the highlight on top.
    enum Look { kLinked = 1, kEntered = 2, kHighlighted = 4 };
    const int end = start + length;  // exclusive
    std::vector<std::pair<Range, int>> marks;
    if (m_switches[0] != 0)
        for (const Link& l : m_links.overlapping(start, end - 1)) marks.push_back({{l.start, l.end}, kLinked});
    for (const Range& r : m_entered)
        if (overlaps(r, start, end - 1)) marks.push_back({r, kEntered});
    for (const Range& r : m_highlights)
        if (overlaps(r, start, end - 1)) marks.push_back({r, kHighlighted});
    std::vector<TextLayout::Look> result;
    if (marks.empty()) return result;
    std::vector<int> cuts{start, end};
    for (const auto& [r, look] : marks) {
        cuts.push_back(std::clamp(r.start, start, end));
        cuts.push_back(std::clamp(r.end + 1, start, end));
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    const QColor link = palette().color(QPalette::Link);
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const int from = cuts[i], to = cuts[i + 1];
        int flags = 0;
        for (const auto& [r, look] : marks)
            if (r.start <= from && r.end >= to - 1) flags |= look;
        if (flags == 0) continue;
        TextLayout::Look look{from, to - from, link, false};
        if (flags & kLinked) look.underline = m_switches[0] == 2;
        if (flags & kEntered) {
            look.colour = link.darker(150);
            look.underline = true;
        }
        if (flags & kHighlighted) look.colour = m_hilite;
        result.push_back(look);
    }
    return result;
}

void RivetTextWidget::resizeEvent(QResizeEvent*) {
    const int extent = scrollBarExtent();
    m_scrollBar->setGeometry(width() - extent, 0, extent, height());
    relayoutWidth();
}

void RivetTextWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    m_lastMoveCached = m_hitCell.contains(QPointF(at) - origin()) && textArea().contains(at) &&
                       !(m_scrollBarShown && m_scrollBar->geometry().contains(at));
    if (m_lastMoveCached) return;
    QRectF cell;
    const std::optional<Link> link = linkAt(at, &cell);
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
    const std::optional<Link> pressed = std::exchange(m_pressed, std::nullopt);
    const auto link = linkAt(event->position().toPoint());
    if (!link || link != pressed) return;
    const int16_t code = event->button() == Qt::LeftButton ? kPrimary : kOther;
    if (event->button() == Qt::LeftButton || event->button() == Qt::MiddleButton || event->button() == Qt::RightButton)
        click(*link, code);
}

void RivetTextWidget::leaveEvent(QEvent*) {
    forgetHit();
    if (!m_activeByKeyboard) setActive(std::nullopt, false);
}

void RivetTextWidget::wheelEvent(QWheelEvent* event) {
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0) setTopLine(m_topLine - steps * kWheelLines);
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
    case Qt::Key_PageDown: setTopLine(m_topLine + m_scrollBar->pageStep()); break;
    case Qt::Key_PageUp: setTopLine(m_topLine - m_scrollBar->pageStep()); break;
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void RivetTextWidget::focusOutEvent(QFocusEvent* event) {
    if (m_activeByKeyboard) setActive(std::nullopt, true);
    QWidget::focusOutEvent(event);
}

void RivetTextWidget::contextMenuEvent(QContextMenuEvent* event) {
    // The secondary button and the menu key are link clicks with code 4; there is no menu.
    event->accept();
}

}  // namespace termix::qt
