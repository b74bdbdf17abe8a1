// The toolkit's standard facilities on Qt.
#include "platform/qt_toolkit.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPixmap>
#include <cerrno>
#include <cstdio>

#include "base/failure.h"
#include "files/lesson_file.h"
#include "platform/bitmap_registry.h"
#include "platform/picture_files.h"
#include "platform/pointer_override.h"
#include "platform/qt_bridge.h"
#include "platform/qt_font.h"
#include "platform/twips.h"

namespace termix::qt {

namespace {
// Answers the toolkit's requests with Qt calls: pointer numbers become cursors for
// PointerOverride, and messages go to a box or to stderr as hasDisplay() decides. Kill first
// passes its path through FileExists, so it deletes only what the lesson file check accepts. Bad
// pointer numbers and failed deletions leave as Failure exceptions. DoEvents and a message box
// both process events, so other handlers can run before they return.
constexpr int32_t kPathFileAccessError = 75;

// An empty result means no pointer override: it comes from vbDefault and from a custom icon
// without an image. An unlisted number such as 4 throws before setScreen is reached, so the
// current pointer stays.
std::optional<QCursor> screenPointer(int16_t pointer, const Picture& icon) {
    switch (pointer) {
    case vbDefault: return std::nullopt;
    case 1: return QCursor(Qt::ArrowCursor);
    case 2: return QCursor(Qt::CrossCursor);
    case 3: return QCursor(Qt::IBeamCursor);
    case 11: return QCursor(Qt::WaitCursor);
    case 12: return QCursor(Qt::ForbiddenCursor);
    case vbCustom: {
        const QImage image = imageOf(icon);
        if (image.isNull()) return std::nullopt;
        // A QImage carries no hot spot, so it is looked up by the picture's handle.
        const QPoint hot = BitmapRegistry::instance().hotSpot(icon->Handle());
        return QCursor(QPixmap::fromImage(image), hot.x(), hot.y());
    }
    default: throw Failure(380, u"Invalid property value");
    }
}
}  // namespace

bool hasDisplay() {
    // The cast fails both without an application object and with one that is not a QApplication,
    // which widgets need.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

float QtToolkit::TwipsPerPixelX() const { return twipsPerPixelX(); }
float QtToolkit::TwipsPerPixelY() const { return twipsPerPixelY(); }

void QtToolkit::DoEvents() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

void QtToolkit::MsgBox(const std::u16string& text, const std::u16string& title) {
    QString caption = toQString(title);
    if (caption.isEmpty()) caption = QCoreApplication::applicationName();
    if (hasDisplay()) {
        QMessageBox::information(QApplication::activeWindow(), caption, toQString(text), QMessageBox::Ok);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", caption.toLocal8Bit().constData(), toQString(text).toLocal8Bit().constData());
}

// A file the lesson names exists for the tool only when the opener would let it be read: a file
// refused for its place, type or size is reported like a missing one.
bool QtToolkit::FileExists(const std::u16string& path) {
    return !path.empty() && files::isAcceptedLessonFile(toQString(path));
}

void QtToolkit::Kill(const std::u16string& path) {
    const QString name = toQString(path);
    if (!FileExists(path)) throw Failure(err::kFileNotFound);
    QFile file(name);
    if (!file.remove()) {
        // LastDllError() reads errno, so it reports EACCES here whatever made the removal fail.
        errno = EACCES;
        throw Failure(kPathFileAccessError, u"Path/File access error");
    }
}

Picture QtToolkit::LoadPicture(const std::u16string& path) { return loadPictureFile(toQString(path)); }

Font QtToolkit::createFont() { return std::make_shared<QtFont>(); }

void QtToolkit::setScreenMousePointer(int16_t pointer, Picture icon) {
    PointerOverride::instance().setScreen(screenPointer(pointer, icon));
}

}  // namespace termix::qt
