// Reading picture files: BMP, PNG, JPEG as bitmaps, .cur files as cursor images with their hot spot.
#pragma once

#include <QImage>
#include <QPoint>
#include <QString>

#include "platform/picture.h"

namespace termix::qt {

struct LoadedImage {
    QImage image;
    QPoint hotSpot;
    bool cursor = false;
};

// The decoded file; a null image when it cannot be read.
LoadedImage readPictureFile(const QString& path);
// A picture object owning the file's bitmap; throws Failure 53 for a missing file, 481 otherwise.
Picture loadPictureFile(const QString& path);

}  // namespace termix::qt
