// The hyperlinked text's state, hit-testing and painting, apart from the widget.
#include "rivet/rivet_view.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace termix::qt {

namespace {
// Keeps the text layout, the links and the marks over them, and answers where they lie on screen
// and how they look. Ranges are inclusive: end is the last character, and an end before the start
// means empty. The view does not store the widget's size, so callers pass it in. Changes return
// the region to repaint or whether something changed, and leave the repainting to the caller.
// Layout coordinates become widget coordinates through origin(), and textArea() bounds what is
// visible; hit test, repaint regions and painting share both and so agree.
bool overlaps(Range a, int32_t start, int32_t end) { return a.start <= end && a.end >= start; }
}  // namespace

RivetView::RivetView(const QFont& font) {
    m_layout.setFont(font);
    m_layout.setContent(QString(), plainParagraphs(QString()));
}

bool RivetView::setPlainText(const QString& text) {
    // Equal text still counts as a change while links or highlights exist, because setting the
    // text has to remove them.
    if (text == m_layout.text() && m_links.size() == 0 && m_highlights.empty()) return false;
    setRichContent(text, plainParagraphs(text));
    return true;
}

void RivetView::setRichContent(const QString& text, std::vector<ParagraphSource> paragraphs) {
    // These are positions in the old text and would land on unrelated characters in the new one.
    m_links.clear();
    m_highlights.clear();
    m_entered.clear();
    m_layout.setContent(text, std::move(paragraphs));
    m_topLine = 0;
}

QRegion RivetView::addLink(const Link& link, QSize size) {
    if (m_links.contains(link)) return {};
    m_links.add(link);
    // With switch 1 at zero links get no look of their own, so a new one changes nothing on
    // screen.
    return m_switches[0] != 0 ? rangeRegion({link.start, link.end}, size) : QRegion();
}

// Looks for the nearest link in the given direction that holds a letter, digit or combining mark.
// Going forward from 12, a link at 20 over punctuation is passed over and one at 31 over a word is
// returned.
std::optional<Link> RivetView::stepLink(std::optional<int32_t> from, bool forward) const {
    // Bounds the search: with 3 links it makes at most 4 rounds.
    for (std::size_t guard = 0; guard <= m_links.size(); ++guard) {
        const std::optional<Link> to = forward ? m_links.next(from) : m_links.previous(from);
        // The start must move strictly onwards. A result at or behind the starting point ends the
        // search, so it neither wraps around nor stays on one spot.
        if (!to || (from && (forward ? to->start <= *from : to->start >= *from))) return std::nullopt;
        if (isWordLink(*to)) return to;
        from = to->start;
    }
    return std::nullopt;
}

bool RivetView::isWordLink(const Link& link) const {
    const QString& text = m_layout.text();
    // Links may reach outside the text; the part that does is ignored, and a link wholly outside
    // has no word.
    for (int32_t i = std::max(0, link.start); i <= link.end && i < text.size(); ++i)
        if (text[i].isLetterOrNumber() || text[i].isMark()) return true;
    return false;
}

QList<int> RivetView::linkIdentifiers() const {
    QList<int> ids;
    for (const Link& l : m_links.overlapping(0, int32_t(m_layout.text().size()))) ids.append(l.identifier);
    return ids;
}

QRegion RivetView::setPointed(const std::optional<Link>& link, QSize size) {
    if (link == m_pointed) return {};
    QRegion changed;
    // The old and the new place are both repainted, since one loses the pointed look and the other
    // gains it.
    if (m_pointed) changed += rangeRegion({m_pointed->start, m_pointed->end}, size);
    if (link) changed += rangeRegion({link->start, link->end}, size);
    m_pointed = link;
    return changed;
}

QColor RivetView::pointedColour(const QColor& linkColour) const {
    // Darkening an already dark highlight colour would hardly show, so the link colour is used
    // then, lightened if it is dark as well. Otherwise the highlight is darkened: a brightness of
    // 255 drops to about 141.
    if (m_hilite.lightness() < 80) return linkColour.lightness() < 80 ? linkColour.lighter(220) : linkColour;
    return m_hilite.darker(180);
}

bool RivetView::resetRange(Range range) {
    bool changed = m_links.removeWithin(range.start, range.end);
    // Marks must lie wholly inside to go: for 10 to 30, one at 12 to 18 is removed and one at 25
    // to 35 stays.
    auto within = [&](Range r) { return r.start >= range.start && r.end <= range.end; };
    const auto entered = std::remove_if(m_entered.begin(), m_entered.end(), within);
    const auto highlighted = std::remove_if(m_highlights.begin(), m_highlights.end(), within);
    // Compared before the erasing, which invalidates these iterators.
    changed = changed || entered != m_entered.end() || highlighted != m_highlights.end();
    m_entered.erase(entered, m_entered.end());
    m_highlights.erase(highlighted, m_highlights.end());
    return changed;
}

QRegion RivetView::highlightRange(Range range, QSize size) {
    range.start = std::max(0, range.start);
    // In a text of 50 characters, -5 to 80 becomes 0 to 49, while 60 to 70 becomes 60 to 49 and is
    // dropped as empty. An empty text gives an end of -1 and ends the same way.
    range.end = std::min<int32_t>(range.end, int32_t(m_layout.text().size()) - 1);
    if (range.end < range.start) return {};
    if (std::find(m_highlights.begin(), m_highlights.end(), range) != m_highlights.end()) return {};
    m_highlights.push_back(range);
    return rangeRegion(range, size);
}

QRegion RivetView::clearHighlight(QSize size) {
    QRegion region;
    // Collected before the list is cleared, as nothing else knows what to repaint.
    for (const Range& r : m_highlights) region += rangeRegion(r, size);
    m_highlights.clear();
    return region;
}

void RivetView::markEntered(const Link& link) {
    const Range r{link.start, link.end};
    // Stored once per range and without the identifier, so links over the same characters share
    // the mark.
    if (std::find(m_entered.begin(), m_entered.end(), r) == m_entered.end()) m_entered.push_back(r);
}

QString RivetView::rangeText(Range range) const {
    const int n = int(m_layout.text().size());
    const int start = std::clamp(range.start, 0, n);
    // The lower bound start - 1 makes a reversed range an empty string. With 10 characters, 4 to
    // 99 becomes 4 to 9, which is 6 characters.
    const int end = std::clamp(range.end, start - 1, n - 1);
    return m_layout.text().mid(start, end - start + 1);
}

bool RivetView::setSwitch(int which, int16_t value) {
    // Switches count from 1 and slots from 0; which must be 1, 2 or 3, as nothing checks it.
    int16_t& slot = m_switches[std::size_t(which - 1)];
    if (slot == value) return false;
    slot = value;
    // Switch 3 affects what a click does and not how text is painted.
    return which != 3;
}

bool RivetView::setHiliteColour(const QColor& colour) {
    if (colour == m_hilite) return false;
    m_hilite = colour;
    return !m_highlights.empty();
}

bool RivetView::setFont(const QFont& font) {
    if (font == m_layout.font()) return false;
    m_layout.setFont(font);
    return true;
}

bool RivetView::setMargins(Margins margins, QSize size) {
    if (margins == m_margins) return false;
    m_margins = margins;
    relayout(size);
    return true;
}

// Line breaks depend on the width alone; the height matters later, for the last top line.
void RivetView::relayout(QSize size) { m_layout.setWidth(textArea(size).width()); }

bool RivetView::setTopLine(int line, QSize size) {
    // The top needs no layout: only a line further down is held above the last top line.
    line = line <= 0 ? 0 : std::min(line, lastTopLine(size));
    if (line == m_topLine) return false;
    m_topLine = line;
    return true;
}

int RivetView::lastTopLine(QSize size) const { return m_layout.lastTopLine(textArea(size).height()); }

int RivetView::pageLines(QSize size) const {
    // An estimate from the base font, as rich paragraphs may use others. A height of 300 with 16.5
    // per line gives 18, and a tiny area still gives 1, so paging moves on.
    return std::max(1, int(textArea(size).height() / std::max<qreal>(1, QFontMetricsF(m_layout.font()).height())));
}

// Scrolls as little as possible: a line above the view becomes the top, a visible one changes
// nothing, and one below is brought to the bottom edge.
int RivetView::topLineShowing(int position, QSize size) const {
    const int line = m_layout.lineOfPosition(position);
    if (line < m_topLine) return line;
    const qreal height = textArea(size).height();
    const VisualLine& l = m_layout.line(line);
    if (l.y + l.height - m_layout.line(m_topLine).y <= height) return m_topLine;
    int top = m_topLine;
    while (top < line && l.y + l.height - m_layout.line(top).y > height) ++top;
    return top;
}

QRectF RivetView::textArea(QSize size) const {
    // Margins wider than the widget would give a negative size, so at least one pixel is kept each
    // way.
    return QRectF(m_margins.left, m_margins.top, std::max(1, size.width() - m_margins.left - m_margins.right),
                  std::max(1, size.height() - m_margins.top - m_margins.bottom));
}

QPointF RivetView::origin() const {
    const qreal scrolled = m_layout.lineTop(m_topLine);
    // Puts the top line at the top margin: with a margin of 10 and a line top of 200, y is -190.
    return QPointF(m_margins.left, m_margins.top - scrolled);
}

std::optional<Link> RivetView::linkAt(QPoint point, QSize size, QRectF* cell) const {
    if (cell) *cell = QRectF();
    const QRectF area = textArea(size);
    if (!area.contains(point)) return std::nullopt;
    const int position = m_layout.charAt(QPointF(point) - origin(), cell);
    // Clipped to the text area, so that a later point in the margin is not answered from this
    // cell. It is filled before the position is checked, so plain text can be cached too.
    if (cell && !cell->isEmpty()) *cell = cell->translated(origin()).intersected(area);
    if (position < 0) return std::nullopt;
    return m_links.at(position);
}

QRect RivetView::linkRect(const Link& link, QSize size) const {
    const QList<QRectF> rects = m_layout.rangeRects(link.start, link.end);
    if (rects.isEmpty()) return {};
    // A link broken over several lines has several rectangles; the first one is where it begins.
    return rects.front().translated(origin()).intersected(textArea(size)).toAlignedRect();
}

QRegion RivetView::rangeRegion(Range range, QSize size) const {
    QRegion region;
    if (range.end < range.start) return region;
    const QPointF o = origin();
    const QRectF area = textArea(size);
    for (const QRectF& r : m_layout.rangeRects(range.start, range.end)) {
        const QRectF shown = r.translated(o).intersected(area);
        // Rounded outwards and widened by a pixel, so edges at fractional positions are repainted
        // too.
        if (!shown.isEmpty()) region += shown.toAlignedRect().adjusted(-1, -1, 1, 1);
    }
    return region;
}

void RivetView::paint(QPainter& painter, const QRect& exposed, QSize size, const QPalette& palette,
                      const std::optional<Link>& focus) const {
    // Background and picture are drawn before the clip is set, because they also cover the
    // margins. The picture stays put while the text scrolls.
    painter.fillRect(exposed, palette.color(QPalette::Base));
    if (!m_back.isNull()) painter.drawImage(QPoint(0, 0), m_back);
    const QRectF area = textArea(size);
    painter.setClipRect(area.intersected(QRectF(exposed)));
    painter.setPen(palette.color(QPalette::Text));
    const QPointF o = origin();
    // The exposed part in layout coordinates, the counterpart of the offset passed beside it.
    const QRectF clip = QRectF(exposed).intersected(area).translated(-o);
    const QColor linkColour = palette.color(QPalette::Link);
    m_layout.draw(painter, o, clip, [&](int start, int length) { return looks(start, length, linkColour); });
    if (focus) {
        painter.setPen(QPen(palette.color(QPalette::Highlight), 1, Qt::DotLine));
        // A one pixel outline extends past the rectangle's width and height, hence the reduction
        // by one.
        for (const QRectF& r : m_layout.rangeRects(focus->start, focus->end))
            painter.drawRect(r.translated(o).adjusted(0, 0, -1, -1));
    }
}

std::vector<TextLayout::Look> RivetView::looks(int start, int length, const QColor& linkColour) const {
    // The text is cut into segments of one look each.
    enum Look { kLinked = 1, kEntered = 2, kHighlighted = 4, kPointed = 8 };
    // Marks are inclusive, so they are compared with end - 1.
    const int end = start + length;  // exclusive
    std::vector<std::pair<Range, int>> marks;
    if (m_switches[0] != 0)
        for (const Link& l : m_links.overlapping(start, end - 1)) marks.push_back({{l.start, l.end}, kLinked});
    for (const Range& r : m_entered)
        if (overlaps(r, start, end - 1)) marks.push_back({r, kEntered});
    for (const Range& r : m_highlights)
        if (overlaps(r, start, end - 1)) marks.push_back({r, kHighlighted});
    // The link the learner is on looks apart from the current item, also where the window
    // highlights it on entering.
    if (m_pointed && m_pointed->identifier != -1 && overlaps({m_pointed->start, m_pointed->end}, start, end - 1))
        marks.push_back({{m_pointed->start, m_pointed->end}, kPointed});
    std::vector<TextLayout::Look> result;
    if (marks.empty()) return result;
    // For characters 0 to 19 with a link at 5 to 9 and a highlight at 8 to 12, the cuts are 0, 5,
    // 8, 10, 13 and 20. That gives 5 to 7 linked, 8 to 9 both and 10 to 12 highlighted.
    std::vector<int> cuts{start, end};
    for (const auto& [r, look] : marks) {
        cuts.push_back(std::clamp(r.start, start, end));
        cuts.push_back(std::clamp(r.end + 1, start, end));
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const int from = cuts[i], to = cuts[i + 1];
        int flags = 0;
        // Both ends of a mark are cuts, so a segment lies either wholly inside it or wholly
        // outside.
        for (const auto& [r, look] : marks)
            if (r.start <= from && r.end >= to - 1) flags |= look;
        if (flags == 0) continue;
        TextLayout::Look look{from, to - from, linkColour, false};
        // Switch 1 at 2 underlines links; other nonzero values only colour them.
        if (flags & kLinked) look.underline = m_switches[0] == 2;
        if (flags & kEntered) {
            look.colour = linkColour.darker(150);
            look.underline = true;
        }
        // Comes after the entered look and replaces its colour, but the underline stays.
        if (flags & kHighlighted) look.colour = m_hilite;
        if ((flags & kPointed) && (flags & (kEntered | kHighlighted))) {
            look.colour = pointedColour(linkColour);
            look.underline = true;
        } else if (flags == kPointed) {
            // Pointed without another mark, as when switch 1 is off: the text keeps its ordinary
            // look.
            continue;
        }
        result.push_back(look);
    }
    return result;
}

}  // namespace termix::qt
