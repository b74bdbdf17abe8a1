// The four looks of a panel button (normal, pointed at, pressed, disabled) from one picture.
#pragma once

#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace termix::qt {

struct ButtonLooks {
    QPixmap normal, over, pressed, disabled;
    // Set for a button drawn without a picture: the panel sizes it to its neighbours.
    QString plainCaption;
    QFont plainFont;
};

// The picture's looks: PICTURE_over, _down and _disabled beside it when present, otherwise drawn
// from it (lightened, darkened, greyed). A null image gives null looks.
ButtonLooks looksFromPicture(const QString& path);
// Looks derived from one image.
ButtonLooks looksFromImage(const QImage& image);
// Looks of a button whose picture is missing: a plain raised button with its name.
ButtonLooks drawnLooks(const QString& caption, const QFont& font);
// The same at a given size, the caption shortened with an ellipsis to fit.
ButtonLooks drawnLooks(const QString& caption, const QFont& font, QSize size);

}  // namespace termix::qt
