// What the Qt components share with the platform layer: the widget behind a window, pictures as
// images, the handle registry, and string conversion at the Qt edge.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <string>

#include "platform/form.h"
#include "platform/handles.h"
#include "platform/picture.h"
#include "platform/qt_string.h"

namespace termix::qt {

// The widget in which the form's controls live (its client area, pixel coordinates).
QWidget* widgetOf(IForm& form);
// The image of a picture object; a null image for a null picture.
QImage imageOf(const IPicture* picture);
inline QImage imageOf(const Picture& picture) { return imageOf(picture.get()); }
// A picture object owning a new bitmap handle for the image (type 1 bitmap, 3 cursor).
Picture pictureOf(const QImage& image, int16_t type = 1);
// Gives a widget a window handle with a class name and title (title: the widget's window title).
HWND registerWindow(QWidget* widget, const std::u16string& className);
// The widget behind a window handle; null when none.
QWidget* widgetOfHandle(HWND handle);

}  // namespace termix::qt
