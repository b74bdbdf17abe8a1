// The hyperlinked-text widget: the scroll bar, focus, pointer and keys around a RivetView; each
// change goes to the view and repaints only what the view says changed.
#pragma once

#include <QPointer>
#include <QScrollBar>
#include <QWidget>
#include <optional>
#include <vector>

#include "controls/rivet_text.h"
#include "rivet/rivet_view.h"

namespace termix::qt {

class RivetTextWidget final : public QWidget {
    Q_OBJECT
public:
    explicit RivetTextWidget(QWidget* parent = nullptr);

    void bindEvents(RivetTextEvents events) { m_events = std::move(events); }

    QString text() const { return m_view.text(); }
    void setPlainText(const QString& text);
    // Rich text: the paragraphs carry their own fonts and indents.
    void setRichContent(const QString& text, std::vector<ParagraphSource> paragraphs);
    void addLink(const Link& link);
    void resetRange(Range range);
    void highlightRange(Range range);
    void clearHighlight();
    QString rangeText(Range range) const;

    void setSwitch(int which, int16_t value);
    int16_t linkSwitch(int which) const { return m_view.linkSwitch(which); }
    void setHiliteColour(const QColor& colour);
    void setBackImage(const QImage& image);
    void setTextFont(const QFont& font);
    void setMarginsPx(Margins margins);
    Margins marginsPx() const { return m_view.margins(); }
    void setScrollBarShown(bool shown);
    bool scrollBarShown() const { return m_scrollBarShown; }
    int scrollBarExtent() const;

    int lineOfPosition(int position) const;
    int topLine() const { return m_view.topLine(); }
    void setTopLine(int line);
    void showPosition(int position);

    // For tests and the benchmark: the layout and the link under a point of the widget.
    const TextLayout& layout() const { return m_view.layout(); }
    std::optional<Link> linkAt(QPoint widgetPoint) const;
    std::optional<Link> activeLink() const { return m_active; }
    // True when the last pointer move was answered from the cell of the hit test before it.
    bool lastMoveWasCached() const { return m_lastMoveCached; }
    // For scripted sessions: where the learner would point to reach a link (its first glyphs),
    // scrolled into view; an empty rectangle for an unknown or empty link.
    Q_INVOKABLE QRect linkRect(int identifier);
    // For scripted sessions: the identifiers of the links, in text order.
    Q_INVOKABLE QList<int> linkIdentifiers() const { return m_view.linkIdentifiers(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // The scroll bar after a change of text, font, margins or size; its range may wait for the next paint.
    void updateScrollRange();
    void refreshScrollRange();
    // Repaints region; nothing for an empty one.
    void refresh(const QRegion& region);
    void repaintLink(const std::optional<Link>& link);
    // The one way pointer and keys change the link the learner is on: leave the old, enter the new.
    void setActive(std::optional<Link> link, bool byKeyboard);
    void click(const Link& link, int16_t button);
    void stepLink(bool forward);
    // After the links went: the learner is still on that place; the next move reports it as gone.
    void forgetLinks();
    // Called by whatever changes what lies under the pointer: links, layout, scrolling, the
    // keyboard's link.
    void forgetHit() {
        m_hitCell = QRectF();
        ++m_hitChanges;
    }
    std::optional<Link> linkAt(QPoint widgetPoint, QRectF* cell) const;

    RivetView m_view;
    std::optional<Link> m_active;
    bool m_activeByKeyboard = false;
    std::optional<int32_t> m_keyboardFrom;  // where the arrows go on after the focus left
    std::optional<Link> m_pressed;
    RivetTextEvents m_events;
    bool m_scrollBarShown = false;
    QScrollBar* m_scrollBar;
    bool m_rangeStale = false;  // the scroll bar's range and value wait for the next paint
    // The character cell (widget coordinates) of the last pointer hit test: moves inside it reach
    // the same link, so they do no work.
    QRectF m_hitCell;
    unsigned m_hitChanges = 0;
    bool m_lastMoveCached = false;
};

}  // namespace termix::qt
