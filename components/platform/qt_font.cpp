// The toolkit's font object.
#include "platform/qt_font.h"

#include <QGuiApplication>

#include "platform/qt_bridge.h"

namespace termix::qt {

// Keeps a QFont behind the font interface, starting from the application's font, or Qt's default
// without an application object, with bold off. toQFont builds a separate Qt font from the
// getters.
QtFont::QtFont() : m_font(qGuiApp ? QGuiApplication::font() : QFont()) { m_font.setBold(false); }

std::u16string QtFont::Name() const { return fromQString(m_font.family()); }
void QtFont::setName(const std::u16string& name) { m_font.setFamily(toQString(name)); }
float QtFont::Size() const { return static_cast<float>(m_font.pointSizeF()); }
void QtFont::setSize(float points) {
    // A size of 0 or less is ignored and the old one stays.
    if (points > 0) m_font.setPointSizeF(points);
}
bool QtFont::Bold() const { return m_font.bold(); }
void QtFont::setBold(bool bold) { m_font.setBold(bold); }

QFont toQFont(const IFont& font) {
    QFont f(toQString(font.Name()));
    // A font sized in pixels reports -1 points; Qt's default size then remains.
    if (font.Size() > 0) f.setPointSizeF(font.Size());
    f.setBold(font.Bold());
    f.setStyleHint(QFont::SansSerif);
    return f;
}

}  // namespace termix::qt
