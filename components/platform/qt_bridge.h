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

namespace termix::qt {

inline QString toQString(const std::u16string& s) {
    return QString(reinterpret_cast<const QChar*>(s.data()), static_cast<qsizetype>(s.size()));
}
inline std::u16string fromQString(const QString& s) {
    return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<std::size_t>(s.size()));
}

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
