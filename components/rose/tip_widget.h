// A small custom tool-tip: its own text size, fore, shadow and back colours, and showing time.
#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

namespace termix::qt {

struct TipStyle {
    int pointSize = 8;
    bool bold = false;
    QColor fore = Qt::black;
    QColor shadow = QColor(192, 192, 192);
    QColor back = QColor(255, 255, 225);
    int timeMs = 0;  // how long a tip stays; 0 until the pointer leaves
    bool enabled = true;
};

class TipWidget : public QWidget {
public:
    explicit TipWidget(QWidget* owner);
    void setStyle(const TipStyle& style) { m_style = style; }
    const TipStyle& style() const { return m_style; }
    // Shows text below the given global point after a short delay (when tips are on).
    void showSoon(const QString& text, const QPoint& globalPos);
    void hideTip();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void showNow();
    QFont tipFont() const;

    TipStyle m_style;
    QString m_text;
    QPoint m_pos;
    QTimer m_delay;
    QTimer m_expiry;
};

}  // namespace termix::qt
