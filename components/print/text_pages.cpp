// Plain text over pages through QTextLayout, so that every script is shaped with font fallback.
#include "print/text_pages.h"

#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <stdexcept>

namespace termix::qt {

// Breaks the text into paragraphs, lets QTextLayout wrap each into lines and paints them one by
// one, starting a page when the next line would not fit. The height used so far carries over
// between paragraphs, so they share pages. Empty text still counts as one page. Failures of the
// device are thrown as std::runtime_error.
int printTextPages(QPagedPaintDevice& device, const QString& text, const QFont& font) {
    QPainter painter;
    if (!painter.begin(&device)) throw std::runtime_error("the printer cannot be opened");
    const QRectF page(0, 0, device.width(), device.height());
    // Tying the font to the device scales its point size to the printer's resolution instead of
    // the screen's.
    QFont printFont(font, &device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(Qt::LayoutDirectionAuto);
    int pages = 1;
    qreal y = 0;
    QString normalised = text;
    // The pair goes first: replacing single returns first would turn one "\r\n" into two breaks
    // and add a blank line.
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& paragraph : normalised.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, printFont, &device);
        layout.setTextOption(option);
        layout.beginLayout();
        // Each line needs its width before the next is created, since the width settles where the
        // next one starts.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(page.width());
        layout.endLayout();
        for (int i = 0; i < layout.lineCount(); ++i) {
            QTextLine line = layout.lineAt(i);
            // On a page 1000 high with lines of 30, a line at 960 ends at 990 and fits; the next
            // would end at 1020 and opens a page. The test for y > 0 lets a line taller than the
            // page print at the top instead of leaving an empty page before it.
            if (y + line.height() > page.height() && y > 0) {
                if (!static_cast<QPagedPaintDevice&>(device).newPage())
                    throw std::runtime_error("the printer cannot start a page");
                ++pages;
                y = 0;
            }
            // Drawing adds the line's own offset within the layout, so it is subtracted to land
            // exactly at y.
            line.draw(&painter, QPointF(0, y - line.y()));
            y += line.height();
        }
    }
    if (!painter.end()) throw std::runtime_error("the printer failed");
    return pages;
}

}  // namespace termix::qt
