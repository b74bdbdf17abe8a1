// Fuzzes the picture and cursor files of a lesson: arbitrary bytes as .bmp, .png, .jpg or .cur,
// read as the window picture, a button picture and the hot cursor are read.
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "../fuzz_common.h"
#include "base/failure.h"
#include "platform/picture_files.h"
#include "platform/qt_cursors.h"

using namespace termix;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    static const char* const kEndings[] = {".bmp", ".png", ".jpg", ".cur"};
    fuzz::Input in(data, size);
    const QString path = dir.filePath(QStringLiteral("picture") + QLatin1String(kEndings[in.byte() % 4]));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) fuzz::fail("temporary file");
        f.write(in.rest().data(), qsizetype(in.rest().size()));
    }
    const qt::LoadedImage loaded = qt::readPictureFile(path);
    try {
        const Picture picture = qt::loadPictureFile(path);
        if (fuzz::showing())
            std::fprintf(stderr, "show: %s loads %dx%d\n", qPrintable(path), int(picture->Width()), int(picture->Height()));
        if (!picture || loaded.image.isNull()) fuzz::fail("a picture from an unreadable file");
        if (picture->Width() != loaded.image.width() || picture->Height() != loaded.image.height())
            fuzz::fail("picture size");
    } catch (const Failure& e) {
        // A file that exists but cannot be decoded is "invalid picture" (481), nothing else.
        if (fuzz::showing()) std::fprintf(stderr, "show: %s fails %d %s\n", qPrintable(path), int(e.number()), e.what());
        if (e.number() != 481) fuzz::fail("picture failure", std::to_string(e.number()));
        if (!loaded.image.isNull()) fuzz::fail("a readable file refused");
    }
    qt::QtCursors cursors;
    const HCURSOR cursor = cursors.LoadCursorFromFileA(path.toStdU16String());
    if (fuzz::showing()) std::fprintf(stderr, "show: cursor %s\n", cursor ? "loaded" : "0 (not loaded)");
    if ((cursor != 0) == loaded.image.isNull()) fuzz::fail("cursor and picture disagree");
    QFile::remove(path);
    return 0;
}
