// The looks of the speech panel's switches: pictures from the panel's folder, or drawn ones.
#include "speechpanel/switch_looks.h"

#include <QDir>
#include <QPainter>
#include <QPainterPath>

namespace termix::qt {

namespace {

// Supplies the look of a switch for its role and state. switchLooks forms a base name and has
// pictureIn search the folder; failing that, drawn paints a rounded face and drawIcon puts the
// role's symbol on it. Nothing is cached here, so each call reads or paints anew.
QString pictureIn(const QString& folder, const QString& base) {
    if (folder.isEmpty()) return {};
    // The order decides when several exist: png wins over bmp, bmp over jpg.
    for (const char* ext : {"png", "bmp", "jpg"}) {
        const QString path = QDir(folder).filePath(base + u'.' + QLatin1String(ext));
        if (QFileInfo::exists(path)) return path;
    }
    return {};
}

// A small icon per role, drawn in the given colour inside r.
void drawIcon(QPainter& p, const QString& role, QRectF r, QColor colour) {
    p.setPen(QPen(colour, std::max(1.5, r.width() / 12)));
    p.setBrush(Qt::NoBrush);
    const QPointF c = r.center();
    // A tenth of the shorter side, so icons scale with the button: a 32 by 32 image leaves r 30
    // wide, u is 3 and the microphone's body 9 by 15.
    const double u = std::min(r.width(), r.height()) / 10;
    if (role == u"mic") {
        p.setBrush(colour);
        p.drawRoundedRect(QRectF(c.x() - 1.5 * u, c.y() - 4 * u, 3 * u, 5 * u), 1.5 * u, 1.5 * u);
        p.setBrush(Qt::NoBrush);
        // drawArc counts sixteenths of a degree anticlockwise from three o'clock, so this is the
        // lower half of the ellipse.
        p.drawArc(QRectF(c.x() - 2.8 * u, c.y() - 2.5 * u, 5.6 * u, 5 * u), 180 * 16, 180 * 16);
        p.drawLine(QPointF(c.x(), c.y() + 2.5 * u), QPointF(c.x(), c.y() + 4 * u));
    } else if (role == u"playback") {
        QPainterPath tri;
        tri.moveTo(c.x() - 2.5 * u, c.y() - 3.5 * u);
        tri.lineTo(c.x() + 3.5 * u, c.y());
        tri.lineTo(c.x() - 2.5 * u, c.y() + 3.5 * u);
        tri.closeSubpath();
        p.fillPath(tri, colour);
    } else if (role == u"recognition") {
        p.drawLine(QPointF(c.x() - 3.5 * u, c.y()), QPointF(c.x() - 1 * u, c.y() + 3 * u));
        p.drawLine(QPointF(c.x() - 1 * u, c.y() + 3 * u), QPointF(c.x() + 3.5 * u, c.y() - 3 * u));
    } else {  // practice: a speech bubble
        p.drawRoundedRect(QRectF(c.x() - 4 * u, c.y() - 3.5 * u, 8 * u, 5.5 * u), 1.5 * u, 1.5 * u);
        p.drawLine(QPointF(c.x() - 2 * u, c.y() + 2 * u), QPointF(c.x() - 3 * u, c.y() + 4 * u));
    }
}

QImage drawn(const QString& role, bool on, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, which would show around the rounded corners.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The margin keeps the outline, centred on the edge of r, inside the image.
    const QRectF r = QRectF(image.rect()).adjusted(1, 1, -1, -1);
    const QColor face = on ? QColor(46, 125, 50) : QColor(236, 236, 236);
    p.setPen(QPen(on ? face.darker(140) : QColor(150, 150, 150), 1));
    p.setBrush(face);
    p.drawRoundedRect(r, 4, 4);
    drawIcon(p, role, r, on ? Qt::white : QColor(60, 60, 60));
    return image;
}

}  // namespace

ButtonLooks switchLooks(const QString& folder, const QString& role, bool on, QSize size) {
    const QString base = role == u"playback" ? role : role + (on ? QStringLiteral("_on") : QStringLiteral("_off"));
    if (const QString path = pictureIn(folder, base); !path.isEmpty()) {
        ButtonLooks looks = looksFromPicture(path);
        // A file that exists but yields no picture ends here too, and the drawn look takes over.
        if (!looks.normal.isNull()) return looks;
    }
    return looksFromImage(drawn(role, on, size));
}

}  // namespace termix::qt
