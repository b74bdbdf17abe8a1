// Laying out the text with QTextLayout: bidirectional text, font fallback and wrapping per paragraph.
#include "rivet/text_layout.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QTextLine>
#include <algorithm>

namespace termix::qt {

// Lays the text out paragraph by paragraph with QTextLayout and answers questions about lines,
// heights, positions and painting from the result. The setters only raise two stale flags, and the
// work waits for a const query. Most queries go through layOutThrough, which appends paragraphs
// and their visual lines in order and stops at the one asked for. lineOfPosition can answer
// earlier from a second, lighter cache of line counts, which has its own flag. A paragraph keeps
// its y from the top of the text, while the lines inside its QTextLayout are placed relative to
// that y.
struct TextLayout::Paragraph {
    ParagraphSource source;
    int end = 0;  // one past the paragraph's line break
    qreal y = 0;
    int firstLine = 0;
    QTextLayout layout;
};

// The result has at least one paragraph, and a break at the end of the text opens an empty last
// one. "a\r\nb" gives start 0 length 1 and start 3 length 1.
std::vector<ParagraphSource> plainParagraphs(const QString& text) {
    std::vector<ParagraphSource> result;
    int start = 0;
    const int n = int(text.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') continue;
        result.push_back({start, i - start, 0, 0, {}});
        // Steps over the LF of a CR LF pair, which would otherwise count as a second break and add
        // an empty paragraph.
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    result.push_back({start, n - start, 0, 0, {}});
    return result;
}

TextLayout::TextLayout() = default;
// Defined here, where Paragraph is a complete type: the unique_ptr members cannot delete it from
// the header, which only declares it.
TextLayout::~TextLayout() = default;

// The paragraphs must come in ascending order of start: paragraphOf searches them by halves, and
// layOutParagraph takes the next start as the end of the current one.
void TextLayout::setContent(const QString& text, std::vector<ParagraphSource> paragraphs) {
    m_text = text;
    m_sources = std::move(paragraphs);
    m_stale = m_firstLinesStale = true;
}

void TextLayout::setFont(const QFont& font) {
    if (font == m_font) return;
    m_font = font;
    m_stale = m_firstLinesStale = true;
}

void TextLayout::setWidth(qreal width) {
    // Raised to 1 before the comparison, so a repeated zero or negative width does not make the
    // layout stale again.
    width = std::max<qreal>(1, width);
    if (width == m_width) return;
    m_width = width;
    m_stale = m_firstLinesStale = true;
}

void TextLayout::ensure() const { layOutThrough(int(m_sources.size()) - 1); }

// Serves two callers: layOutThrough passes the shared line list and the running y, paragraphAlone
// a throwaway list and a y of 0. Nothing in the shared layout is touched except through these two
// arguments.
std::unique_ptr<TextLayout::Paragraph> TextLayout::layOutParagraph(std::size_t k, qreal& y,
                                                                    std::vector<VisualLine>& lines) const {
    QTextOption option;
    // A word wider than the line is broken inside instead of running past the edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(Qt::LayoutDirectionAuto);
    option.setUseDesignMetrics(true);
    auto p = std::make_unique<Paragraph>();
    p->source = m_sources[k];
    // Reaches to the next paragraph's start and so takes in the line break: in "ab\r\ncd" the
    // first paragraph has length 2 but end 4.
    p->end = k + 1 < m_sources.size() ? m_sources[k + 1].start : int(m_text.size());
    p->y = y;
    p->firstLine = int(lines.size());
    QTextLayout& layout = p->layout;
    layout.setText(m_text.mid(p->source.start, p->source.length));
    layout.setFont(m_font);
    // A plain layout does not mirror its alignment: a right-to-left paragraph (Arabic, Hebrew)
    // is aligned to the right here, and hit-testing follows the lines' positions.
    option.setAlignment(layout.text().isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    if (!p->source.formats.isEmpty()) layout.setFormats(p->source.formats);
    // Indents that together exceed the width leave a line of one pixel, not a negative width.
    const qreal lineWidth = std::max<qreal>(1, m_width - p->source.leftIndent - p->source.rightIndent);
    layout.beginLayout();
    // createLine returns an invalid line once the text is used up. An empty paragraph still gets
    // one line, which gives blank lines their height.
    for (QTextLine tl = layout.createLine(); tl.isValid(); tl = layout.createLine()) {
        tl.setLineWidth(lineWidth);
        // y runs over the whole text, so the paragraph's own y is taken off here; draw adds it
        // back.
        tl.setPosition(QPointF(p->source.leftIndent, y - p->y));
        VisualLine vl;
        vl.paragraph = int(k);
        vl.index = tl.lineNumber();
        vl.start = p->source.start + tl.textStart();
        vl.end = vl.start + tl.textLength();
        vl.y = y;
        vl.height = tl.height();
        y += tl.height();
        lines.push_back(vl);
    }
    layout.endLayout();
    // Stretches the paragraph's last line over its line break, so that the ends and starts of
    // neighbouring lines meet without a gap.
    if (!lines.empty() && lines.back().paragraph == int(k)) lines.back().end = p->end;
    return p;
}

// Continues where the last call stopped, and starts from nothing only when the layout is stale. An
// index past the last paragraph is cut to it, and with no paragraphs nothing is laid out.
void TextLayout::layOutThrough(int last) const {
    if (m_stale) {
        m_stale = false;
        ++m_builds;
        m_paragraphs.clear();
        m_lines.clear();
        m_height = 0;
        m_paragraphs.reserve(m_sources.size());
    }
    last = std::min(last, int(m_sources.size()) - 1);
    // m_height is the bottom of the part laid out so far, which is where the next paragraph
    // begins. It is the height of the whole text only after ensure().
    qreal y = m_height;
    for (std::size_t k = m_paragraphs.size(); int(k) <= last; ++k) m_paragraphs.push_back(layOutParagraph(k, y, m_lines));
    m_height = y;
}

void TextLayout::layOutThroughLine(int index) const {
    // Must come before the loop: the line list of the old layout could be long enough already to
    // satisfy its condition.
    if (m_stale) layOutThrough(0);
    while (int(m_lines.size()) <= index && m_paragraphs.size() < m_sources.size())
        layOutThrough(int(m_paragraphs.size()));
}

int TextLayout::lineCount() const {
    ensure();
    return int(m_lines.size());
}

VisualLine TextLayout::line(int index) const {
    layOutThroughLine(index);
    // at() throws for a line the text does not have, where lineTop returns 0.
    return m_lines.at(std::size_t(index));
}

qreal TextLayout::lineTop(int index) const {
    layOutThroughLine(index);
    return index >= 0 && index < int(m_lines.size()) ? m_lines[std::size_t(index)].y : 0;
}

qreal TextLayout::height() const {
    ensure();
    return m_height;
}

int TextLayout::lineAtY(qreal y) const {
    ensure();
    if (m_lines.empty() || y < 0 || y >= m_height) return -1;
    auto it = std::upper_bound(m_lines.begin(), m_lines.end(), y,
                               [](qreal v, const VisualLine& l) { return v < l.y; });
    return int(it - m_lines.begin()) - 1;
}

int TextLayout::paragraphOf(int position) const {
    // A position inside a line break belongs to the paragraph before it, because the next one
    // starts only after the break.
    auto it = std::upper_bound(m_sources.begin(), m_sources.end(), position,
                               [](int v, const ParagraphSource& source) { return v < source.start; });
    return std::max(0, int(it - m_sources.begin()) - 1);
}

// False only means "not certain": the caller then lays the paragraph out and counts. Control
// characters such as a tab, and anything beyond ASCII, end the test at once.
bool TextLayout::surelyOneLine(const ParagraphSource& source) const {
    if (!source.formats.isEmpty()) return false;
    // Each character's own advance, with room for kerning and hinting, bounds the shaped width:
    // only for printable ASCII that the font itself has (a fallback font's glyph may be wider).
    qreal width = 0;
    for (int i = source.start; i < source.start + source.length; ++i) {
        const char16_t c = m_text[i].unicode();
        if (c < 0x20 || c > 0x7e) return false;
        const qreal advance = m_asciiAdvances[c - 0x20];
        if (advance <= 0) return false;
        width += advance;
    }
    const qreal lineWidth = m_width - source.leftIndent - source.rightIndent;
    // With advances adding up to 100 and a widest character of 10, the line must be wider than 110
    // + 10 + 2 = 122 pixels.
    return width * 1.1 + m_widestAscii + 2 < lineWidth;
}

const TextLayout::Paragraph& TextLayout::paragraphAlone(int k) const {
    // Keeps a single paragraph, so the returned reference holds only until another index is asked
    // for or the cache is reset.
    if (!m_alone || m_aloneIndex != k) {
        std::vector<VisualLine> lines;
        qreal y = 0;
        m_alone = layOutParagraph(std::size_t(k), y, lines);
        m_aloneIndex = k;
    }
    return *m_alone;
}

int TextLayout::lineWithoutWholeLayout(int k, int position) const {
    if (m_firstLinesStale) {
        m_firstLinesStale = false;
        // Entry k is the first line of paragraph k. Paragraphs of 1, 3 and 1 lines give 0, 1, 4
        // and so on; the first entry is known without counting.
        m_firstLines.assign(1, 0);
        m_alone.reset();
        m_widestAscii = 0;
        m_asciiAdvances.fill(0);
        // With letter or word spacing the advances stay 0, so surelyOneLine refuses every
        // paragraph that has characters and these are laid out to be counted.
        if (m_font.letterSpacing() == 0 && m_font.wordSpacing() == 0) {
            const QFontMetricsF metrics(m_font);
            for (char16_t c = 0x20; c <= 0x7e; ++c) {
                if (!metrics.inFont(QChar(c))) continue;
                // The small minimum keeps a character of no width apart from 0, which stands for
                // one the font lacks.
                m_asciiAdvances[c - 0x20] = std::max<qreal>(metrics.horizontalAdvance(QChar(c)), 0.001);
                m_widestAscii = std::max(m_widestAscii, m_asciiAdvances[c - 0x20]);
            }
        }
    }
    // Resumes at the last paragraph counted, so later questions about earlier paragraphs cost no
    // new counting.
    for (int j = int(m_firstLines.size()) - 1; j < k; ++j) {
        const ParagraphSource& source = m_sources[std::size_t(j)];
        const int lines = surelyOneLine(source) ? 1 : paragraphAlone(j).layout.lineCount();
        m_firstLines.push_back(m_firstLines.back() + lines);
    }
    if (surelyOneLine(m_sources[std::size_t(k)])) return m_firstLines[std::size_t(k)];
    return m_firstLines[std::size_t(k)] + lineInParagraph(paragraphAlone(k), position);
}

int TextLayout::lineInParagraph(const Paragraph& p, int position) {
    // A position in the line break is pulled back to the end of the paragraph and so falls on its
    // last line.
    const int local = std::clamp(position - p.source.start, 0, p.source.length);
    const QTextLine tl = p.layout.lineForTextPosition(local);
    const int index = tl.isValid() ? tl.lineNumber() : p.layout.lineCount() - 1;
    return std::max(0, index);
}

int TextLayout::lineOfPosition(int position) const {
    if (m_sources.empty()) return 0;
    const int paragraph = paragraphOf(position);
    // Before the text is laid out as far as the position, its line is counted without the whole
    // layout: a paragraph that surely takes one line is not laid out at all (the line numbers of a
    // long list of short items are known without its layout, which waits for the first paint).
    if (m_stale || int(m_paragraphs.size()) <= paragraph) return lineWithoutWholeLayout(paragraph, position);
    const Paragraph& p = *m_paragraphs[std::size_t(paragraph)];
    return p.firstLine + lineInParagraph(p, position);
}

int TextLayout::lastTopLine(qreal viewHeight) const {
    ensure();
    auto it = std::lower_bound(m_lines.begin(), m_lines.end(), m_height - viewHeight,
                               [](const VisualLine& l, qreal v) { return l.y < v; });
    return std::max(0, std::min(int(it - m_lines.begin()), int(m_lines.size()) - 1));
}

int TextLayout::charAt(QPointF point, QRectF* cell) const {
    // Emptied first, so that every early return below leaves the cell unknown.
    if (cell) *cell = QRectF();
    const int index = lineAtY(point.y());
    if (index < 0) return -1;
    const VisualLine& vl = m_lines[std::size_t(index)];
    const Paragraph& p = *m_paragraphs[std::size_t(vl.paragraph)];
    const QTextLine tl = p.layout.lineAt(vl.index);
    if (tl.textLength() == 0) return -1;
    // Only the width the text really takes counts, so a point in the blank rest of a line is on no
    // character.
    const QRectF natural = tl.naturalTextRect();
    if (point.x() < natural.left() || point.x() >= natural.right()) return -1;
    const int local = tl.xToCursor(point.x(), QTextLine::CursorOnCharacter);
    const int last = tl.textStart() + tl.textLength() - 1;
    const int hit = std::clamp(local, tl.textStart(), last);
    if (cell && hit == local) {
        // Left to right, the character spans its cursor to the next; anything else (mixed
        // directions, clusters) is left unknown rather than guessed.
        const qreal from = tl.cursorToX(hit), to = tl.cursorToX(hit + 1);
        if (from <= point.x() && point.x() < to) *cell = QRectF(from, vl.y, to - from, vl.height);
    }
    return p.source.start + hit;
}

QList<QRectF> TextLayout::rangeRects(int start, int end) const {
    QList<QRectF> rects;
    if (end < start || m_sources.empty()) return rects;
    layOutThrough(paragraphOf(end));  // the rectangles are the laid-out lines'
    const int first = lineOfPosition(start);
    const int lastLine = lineOfPosition(end);
    if (m_lines.empty()) return rects;
    for (int i = first; i <= lastLine; ++i) {
        const VisualLine& vl = m_lines[std::size_t(i)];
        const Paragraph& p = *m_paragraphs[std::size_t(vl.paragraph)];
        const QTextLine tl = p.layout.lineAt(vl.index);
        const int from = std::max(start, vl.start) - p.source.start;
        // Uses the line's own text length, since vl.end may include the line break, which has no
        // glyphs. A range of only a break is skipped below.
        const int to = std::min(end + 1, p.source.start + tl.textStart() + tl.textLength()) - p.source.start;
        if (to <= from) continue;
        const qreal top = vl.y;
        for (const QGlyphRun& run : tl.glyphRuns(from, to - from)) {
            const QRectF r = run.boundingRect();
            // One pixel wider on each side and as high as the line, so glyphs that lean out of
            // their box are less likely to be cut; draw takes the pixel off again for underlines.
            rects.append(QRectF(r.left() - 1, top, r.width() + 2, vl.height));
        }
    }
    return rects;
}

void TextLayout::draw(QPainter& painter, QPointF origin, const QRectF& clip, const Looks& looks) const {
    ensure();
    if (m_lines.empty()) return;
    int first = lineAtY(std::max<qreal>(0, clip.top()));
    if (first < 0) {
        if (clip.top() >= m_height) return;
        first = 0;
    }
    int last = lineAtY(clip.bottom());
    // lineAtY gives -1 below the text, so a clip reaching past the end runs to the last line.
    if (last < 0) last = int(m_lines.size()) - 1;
    const QRectF shownClip = clip.translated(origin);
    const int firstParagraph = m_lines[std::size_t(first)].paragraph;
    const int lastParagraph = m_lines[std::size_t(last)].paragraph;
    // A look is the paragraph drawn again inside the rectangles of its glyphs, with its own pen:
    // the shaping stays the layout's own, whatever the script.
    for (int k = firstParagraph; k <= lastParagraph; ++k) {
        const Paragraph& p = *m_paragraphs[std::size_t(k)];
        if (p.source.length == 0) continue;
        const QPointF at = origin + QPointF(0, p.y);
        const std::vector<Look> marked = looks ? looks(p.source.start, p.source.length) : std::vector<Look>();
        if (marked.empty()) {
            p.layout.draw(&painter, at, {}, shownClip);
            continue;
        }
        std::vector<QRegion> regions;
        QRegion all;
        for (const Look& look : marked) {
            QRegion r;
            // Rounded outward to whole pixels, since a region cannot hold fractions.
            for (const QRectF& rect : rangeRects(look.start, look.start + look.length - 1))
                r += rect.translated(origin).toAlignedRect();
            regions.push_back(r);
            all += r;
        }
        painter.save();
        // The plain pass leaves out all marked areas; otherwise the soft edges of glyphs drawn
        // twice would mix both colours. Intersecting keeps any clip the caller has set.
        painter.setClipRegion(QRegion(shownClip.toAlignedRect()) - all, Qt::IntersectClip);
        p.layout.draw(&painter, at, {}, shownClip);
        painter.restore();
        for (std::size_t i = 0; i < marked.size(); ++i) {
            if (regions[i].isEmpty()) continue;
            painter.save();
            painter.setClipRegion(regions[i], Qt::IntersectClip);
            painter.setPen(marked[i].colour);
            p.layout.draw(&painter, at, {}, shownClip);
            if (marked[i].underline) {
                const QFontMetricsF metrics(m_font);
                for (const QRectF& rect : rangeRects(marked[i].start, marked[i].start + marked[i].length - 1)) {
                    // Measured from the line's top with the control's font: a top of 40, ascent of
                    // 12 and underline position of 2 put the stroke at 54 below the origin.
                    const qreal y = origin.y() + rect.top() + metrics.ascent() + metrics.underlinePos();
                    painter.drawLine(QPointF(origin.x() + rect.left() + 1, y), QPointF(origin.x() + rect.right() - 1, y));
                }
            }
            painter.restore();
        }
    }
}

}  // namespace termix::qt
