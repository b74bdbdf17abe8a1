// The hyperlinked text as a plain object: layout, links, highlights and the hover marks, margins
// and the top line, hit-testing and painting. It knows no widget: the widget hands it its size
// and palette, and repaints the region each change returns (empty when nothing changed).
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPalette>
#include <QRegion>
#include <QSize>
#include <optional>
#include <vector>

#include "rivet/link_ranges.h"
#include "rivet/text_layout.h"

class QPainter;

namespace termix::qt {

struct Range {
    int32_t start = 0;
    int32_t end = 0;  // inclusive
    friend bool operator==(const Range&, const Range&) = default;
};

// Margins in pixels.
struct Margins {
    int left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const Margins&, const Margins&) = default;
};

class RivetView {
public:
    explicit RivetView(const QFont& font);

    const TextLayout& layout() const { return m_layout; }
    QString text() const { return m_layout.text(); }
    // False (and nothing dropped) when the text is the same and has no links or highlights;
    // otherwise the links and marks go and the view is back at the first line.
    bool setPlainText(const QString& text);
    void setRichContent(const QString& text, std::vector<ParagraphSource> paragraphs);

    // A link the view does not hold yet; shown at once when links are drawn.
    QRegion addLink(const Link& link, QSize size);
    bool hasLink(const Link& link) const { return m_links.contains(link); }
    std::optional<Link> linkWithIdentifier(int32_t identifier) const { return m_links.withIdentifier(identifier); }
    std::optional<Link> linkHolding(int32_t position) const { return m_links.at(position); }
    // The word link after (or before) the one starting at from; the first (or last) for none.
    // Links of blanks and punctuation only are for the pointer: the keyboard passes them by.
    std::optional<Link> stepLink(std::optional<int32_t> from, bool forward) const;
    // True for a link holding a letter, digit or mark.
    bool isWordLink(const Link& link) const;
    // The identifiers of the links, in text order.
    QList<int> linkIdentifiers() const;
    // The link the learner is on (pointer or keyboard), drawn apart from every highlight; returns
    // what must be repainted.
    QRegion setPointed(const std::optional<Link>& link, QSize size);
    // Drops the links, highlights and hover marks inside range; true when any went.
    bool resetRange(Range range);
    QRegion highlightRange(Range range, QSize size);
    QRegion clearHighlight(QSize size);
    // Gives the link the hover look until it is reset (while switch 2 is on).
    void markEntered(const Link& link);
    QString rangeText(Range range) const;

    // Switches 1 (links drawn: 1 plain, 2 underlined), 2 (hover look), 3 (click highlights); true
    // when the whole text must be repainted.
    bool setSwitch(int which, int16_t value);
    int16_t linkSwitch(int which) const { return m_switches[std::size_t(which - 1)]; }
    bool setHiliteColour(const QColor& colour);
    void setBackImage(const QImage& image) { m_back = image; }
    // True when the font changed (the text is laid out again).
    bool setFont(const QFont& font);
    // True when the margins changed (the text is laid out again for size).
    bool setMargins(Margins margins, QSize size);
    Margins margins() const { return m_margins; }
    // The text laid out again for the width of size.
    void relayout(QSize size);

    int lineOfPosition(int position) const { return m_layout.lineOfPosition(position); }
    int topLine() const { return m_topLine; }
    // The top line within 0..lastTopLine; true when it changed.
    bool setTopLine(int line, QSize size);
    int lastTopLine(QSize size) const;
    // The lines a page holds.
    int pageLines(QSize size) const;
    // The top line that brings position into view with the fewest lines scrolled.
    int topLineShowing(int position, QSize size) const;

    QRectF textArea(QSize size) const;
    // With cell: also the rectangle (widget coordinates) around the point in which the answer
    // stays the same, empty when it is not known.
    std::optional<Link> linkAt(QPoint point, QSize size, QRectF* cell = nullptr) const;
    // The first glyphs of the link as shown, clipped to the text area.
    QRect linkRect(const Link& link, QSize size) const;
    // What must be repainted when the look of range changes.
    QRegion rangeRegion(Range range, QSize size) const;
    // The looks of a stretch of text: link colour, then the hover look, then the highlight on top.
    std::vector<TextLayout::Look> looks(int start, int length, const QColor& linkColour) const;
    // Paints the exposed part; focus: the link framed as the keyboard's current one.
    void paint(QPainter& painter, const QRect& exposed, QSize size, const QPalette& palette,
               const std::optional<Link>& focus) const;

private:
    QPointF origin() const;
    // The pointed link's colour: a shade of the highlight colour far enough from it to tell apart;
    // the link colour when the highlight is too dark to shade.
    QColor pointedColour(const QColor& linkColour) const;

    TextLayout m_layout;
    LinkRanges m_links;
    std::vector<Range> m_highlights;
    std::vector<Range> m_entered;  // ranges with the hover look, until reset
    int16_t m_switches[3] = {0, 0, 0};
    QColor m_hilite = Qt::black;
    QImage m_back;
    Margins m_margins;
    int m_topLine = 0;
    std::optional<Link> m_pointed;
};

}  // namespace termix::qt
