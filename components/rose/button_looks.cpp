// The four looks of a panel button, from sibling pictures or drawn from the one picture.
#include "rose/button_looks.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>

#include "files/file_limits.h"
#include "files/lesson_file.h"

namespace termix::qt {

namespace {

// Every pixel moved toward white (amount > 0) or black (amount < 0), alpha kept.
QImage shaded(const QImage& source, double amount) {
    // In this format each pixel is a QRgb with colour not multiplied by alpha, so the loop can
    // change the colour alone. The source image stays as it was.
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x];
            // An amount of 0.3 takes 100 to 146, and -0.25 takes it to 75. Amounts from -1 to 1
            // keep the result within 0..255.
            auto mix = [&](int v) { return amount > 0 ? int(v + (255 - v) * amount) : int(v * (1.0 + amount)); };
            line[x] = qRgba(mix(qRed(c)), mix(qGreen(c)), mix(qBlue(c)), qAlpha(c));
        }
    }
    return image;
}

// Grey, lighter and half transparent: plainly out of use.
QImage greyed(const QImage& source) {
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Squeezes the greys into the upper half: black becomes 128 and white 255.
            const int g = 128 + qGray(line[x]) / 2;
            line[x] = qRgba(g, g, g, qAlpha(line[x]) / 2);
        }
    }
    return image;
}

// A button's picture, read as a lesson file; one past the button limit is dropped, since each button
// keeps four looks of it.
QImage buttonPicture(const QString& path) {
    const QImage image = files::readLessonPicture(path);
    // Widened to 64 bits before multiplying, so large dimensions cannot overflow int. A null image
    // counts 0 pixels and is returned as it is.
    if (int64_t{image.width()} * image.height() > files::kMaxButtonPixels) return {};
    return image;
}

QImage sibling(const QString& path, const char* suffix) {
    const QFileInfo info(path);
    // "play.png" with "_over" becomes "play_over.png"; only the last suffix is split off, so
    // "a.b.png" becomes "a.b_over.png".
    const QString name = info.completeBaseName() + QLatin1String(suffix) + u'.' + info.suffix();
    return buttonPicture(info.dir().filePath(name));
}

}  // namespace

ButtonLooks looksFromImage(const QImage& image) {
    if (image.isNull()) return {};
    return {QPixmap::fromImage(image), QPixmap::fromImage(shaded(image, 0.3)),
            QPixmap::fromImage(shaded(image, -0.25)), QPixmap::fromImage(greyed(image)), {}, {}};
}

ButtonLooks looksFromPicture(const QString& path) {
    const QImage image = buttonPicture(path);
    ButtonLooks looks = looksFromImage(image);
    // Without a usable main picture the siblings are not even looked for.
    if (image.isNull()) return looks;
    const std::pair<QPixmap*, const char*> files[] = {
        {&looks.over, "_over"}, {&looks.pressed, "_down"}, {&looks.disabled, "_disabled"}};
    // A sibling that is null, whether unreadable or over the limit, leaves the derived look in
    // place, so a button may mix both kinds.
    for (auto [look, suffix] : files)
        if (const QImage own = sibling(path, suffix); !own.isNull()) *look = QPixmap::fromImage(own);
    return looks;
}

ButtonLooks drawnLooks(const QString& caption, const QFont& font) {
    const QFontMetrics metrics(font);
    // The 12 pixels added exceed the 6 the other overload keeps free, so the caption fits without
    // shrinking. A caption 100 wide gives a button 112 wide.
    return drawnLooks(caption, font,
                      QSize(std::max(24, metrics.horizontalAdvance(caption) + 12), std::max(20, metrics.height() + 8)));
}

ButtonLooks drawnLooks(const QString& fullCaption, const QFont& panelFont, QSize size) {
    size = size.expandedTo(QSize(4, 4));
    // A smaller type before an ellipsis: the caption should stay readable in a picture-sized button.
    constexpr qreal kSmallestPoints = 6;
    QFont font = panelFont;
    const int room = std::max(0, size.width() - 6);
    // Goes down a point at a time and stops at the smallest size: 8.5, 7.5, 6.5, 6. A font set in
    // pixels reports -1 points, skips the loop and is only elided.
    while (font.pointSizeF() > kSmallestPoints && QFontMetrics(font).horizontalAdvance(fullCaption) > room)
        font.setPointSizeF(std::max(kSmallestPoints, font.pointSizeF() - 1));
    const QString caption = QFontMetrics(font).elidedText(fullCaption, Qt::ElideRight, room);
    auto draw = [&](QColor face, QColor text, bool sunken) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(face);
        QPainter p(&image);
        p.setPen(sunken ? face.darker(160) : face.lighter(130));
        p.drawLine(0, 0, size.width() - 1, 0);
        p.drawLine(0, 0, 0, size.height() - 1);
        // Drawn after the top and left edges, so these strokes own the corners they share. Sunken
        // swaps light and dark, and the caption moves by one pixel.
        p.setPen(sunken ? face.lighter(130) : face.darker(160));
        p.drawLine(size.width() - 1, 0, size.width() - 1, size.height() - 1);
        p.drawLine(0, size.height() - 1, size.width() - 1, size.height() - 1);
        p.setFont(font);
        p.setPen(text);
        p.drawText(QRect(QPoint(sunken ? 1 : 0, sunken ? 1 : 0), size), Qt::AlignCenter, caption);
        return QPixmap::fromImage(image);
    };
    const QColor face(224, 224, 224);
    // Hands back the full caption and the unshrunk font, so that drawing again at another size
    // starts from the originals.
    return {draw(face, Qt::black, false), draw(face.lighter(108), Qt::black, false), draw(face.darker(115), Qt::black, true),
            draw(face, QColor(150, 150, 150), false), fullCaption, panelFont};
}

}  // namespace termix::qt
