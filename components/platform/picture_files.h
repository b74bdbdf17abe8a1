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

// The decoded file, opened as a lesson file; a null image when it cannot be read or is refused.
LoadedImage readPictureFile(const QString& path);
// The decoded bytes of a picture or cursor file, within the pixel limit.
LoadedImage decodePictureBytes(const QByteArray& bytes);
// A picture object owning the file's bitmap; throws Failure 53 for a missing or refused file
// (outside the lesson, not regular, over the limit), 481 for one that is no picture or too large.
Picture loadPictureFile(const QString& path);

}  // namespace termix::qt
