// The laid-out text of the control: paragraphs wrapped to a width, visual lines, hit-testing.
// Built once per text, width or font change; positions are UTF-16 code units of the whole text.
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QTextLayout>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace termix::qt {

// One paragraph of the text: its range (without the line break after it), indents in pixels and
// character formats (relative to the paragraph).
struct ParagraphSource {
    int start = 0;
    int length = 0;
    qreal leftIndent = 0;
    qreal rightIndent = 0;
    QList<QTextLayout::FormatRange> formats;
};

// The paragraphs of plain text: split at CR LF, CR or LF.
std::vector<ParagraphSource> plainParagraphs(const QString& text);

struct VisualLine {
    int paragraph = 0;
    int index = 0;  // line index inside the paragraph's layout
    int start = 0;  // first position of the line
    int end = 0;    // one past the line's last position (line breaks included for the last line)
    qreal y = 0;
    qreal height = 0;
};

class TextLayout {
public:
    TextLayout();
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // Each setter marks the layout stale only when its value changes.
    void setContent(const QString& text, std::vector<ParagraphSource> paragraphs);
    void setFont(const QFont& font);
    void setWidth(qreal width);
    const QString& text() const { return m_text; }
    const QFont& font() const { return m_font; }
    qreal width() const { return m_width; }

    // How many times the layout has been built (for checking that it is reused).
    int builds() const { return m_builds; }

    int lineCount() const;
    // By value: asking for a later line may lay more of the text out, which moves the lines.
    VisualLine line(int index) const;
    qreal height() const;
    // The top of a visual line; 0 for a line the text does not have.
    qreal lineTop(int index) const;
    // The visual line at a height (layout coordinates), -1 above or below the text.
    int lineAtY(qreal y) const;
    // The visual line of a position (clamped into the text).
    int lineOfPosition(int position) const;
    // The first line from which the rest of the text fits into viewHeight.
    int lastTopLine(qreal viewHeight) const;
    // The position of the character under a point, -1 when the point is on no character. With
    // cell, also the rectangle around the point in which the answer stays the same (the
    // character's cell; empty when it is not known).
    int charAt(QPointF point, QRectF* cell = nullptr) const;
    // Rectangles covering the characters start..end (inclusive), a rectangle per run of glyphs.
    QList<QRectF> rangeRects(int start, int end) const;

    // A stretch of text drawn in its own colour, optionally underlined (positions of the whole text).
    struct Look {
        int start = 0;
        int length = 0;
        QColor colour;
        bool underline = false;
    };
    // The looks of a paragraph's range, not overlapping; the rest is drawn with the painter's pen.
    using Looks = std::function<std::vector<Look>(int start, int length)>;
    // Draws the lines meeting clip (layout coordinates) with the text's origin at origin.
    void draw(QPainter& painter, QPointF origin, const QRectF& clip, const Looks& looks) const;

private:
    struct Paragraph;
    // The whole text laid out.
    void ensure() const;
    // Paragraphs are laid out in order, as far as asked: through paragraph `last`, or until the
    // visual line `index` exists.
    void layOutThrough(int last) const;
    void layOutThroughLine(int index) const;
    int paragraphOf(int position) const;
    // Paragraph k laid out on its own, with its lines appended to lines and y moved below it.
    std::unique_ptr<Paragraph> layOutParagraph(std::size_t k, qreal& y, std::vector<VisualLine>& lines) const;
    // The line of position, in paragraph k, counted from the paragraphs' own line counts.
    int lineWithoutWholeLayout(int k, int position) const;
    const Paragraph& paragraphAlone(int k) const;
    static int lineInParagraph(const Paragraph& p, int position);
    // True when the paragraph takes one line for certain, told without laying it out.
    bool surelyOneLine(const ParagraphSource& source) const;

    QString m_text;
    std::vector<ParagraphSource> m_sources;
    QFont m_font;
    qreal m_width = 100;
    mutable bool m_stale = true;
    mutable int m_builds = 0;
    mutable std::vector<std::unique_ptr<Paragraph>> m_paragraphs;
    mutable std::vector<VisualLine> m_lines;
    mutable qreal m_height = 0;
    // For line numbers without the whole layout: the first line of each paragraph as far as
    // counted, the last paragraph laid out on its own, and the font's advances of printable ASCII
    // (0 where the font lacks the character).
    mutable bool m_firstLinesStale = true;
    mutable std::vector<int> m_firstLines;
    mutable std::unique_ptr<Paragraph> m_alone;
    mutable int m_aloneIndex = -1;
    mutable std::array<qreal, 95> m_asciiAdvances{};
    mutable qreal m_widestAscii = 0;
};

}  // namespace termix::qt
