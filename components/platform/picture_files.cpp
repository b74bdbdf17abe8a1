// Reading picture files through Qt's image readers (the ICO reader also reads cursors).
#include "platform/picture_files.h"

#include <deque>
#include <mutex>
#include <utility>

#include "base/failure.h"
#include "files/lesson_file.h"
#include "platform/bitmap_picture.h"
#include "platform/bitmap_registry.h"

namespace termix::qt {

namespace {
constexpr int32_t kInvalidPicture = 481;
constexpr int kIconHeaderSize = 6;
constexpr int kIconEntrySize = 16;
constexpr int kCursorType = 2;

uint16_t word(const QByteArray& b, int at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}

// A cursor file starts like an icon file with resource type 2; its first entry holds the hot spot
// where an icon holds planes and bit count.
bool readCursorHeader(const QByteArray& head, QPoint* hotSpot) {
    if (head.size() < kIconHeaderSize + kIconEntrySize) return false;
    if (word(head, 0) != 0 || word(head, 2) != kCursorType || word(head, 4) == 0) return false;
    *hotSpot = QPoint(word(head, kIconHeaderSize + 4), word(head, kIconHeaderSize + 6));
    return true;
}
}  // namespace

namespace {

// A lesson names the same picture for several controls (the form's background is also its panels'):
// the last few decoded files are kept, by their bytes, so each is decoded once. Large files are not kept.
constexpr int kDecodedKept = 4;
constexpr qsizetype kDecodedKeptBytes = 4 * 1024 * 1024;

LoadedImage decodeUncached(const QByteArray& bytes) {
    LoadedImage loaded;
    loaded.cursor = readCursorHeader(bytes, &loaded.hotSpot);
    loaded.image = files::decodePicture(bytes, loaded.cursor ? QByteArray("cur") : QByteArray());
    if (loaded.image.isNull() && loaded.cursor) loaded.image = files::decodePicture(bytes, "ico");
    return loaded;
}

}  // namespace

LoadedImage decodePictureBytes(const QByteArray& bytes) {
    static std::mutex mutex;
    static std::deque<std::pair<QByteArray, LoadedImage>> kept;  // the newest first
    {
        const std::lock_guard lock(mutex);
        for (const auto& [keptBytes, image] : kept)
            if (keptBytes == bytes) return image;
    }
    LoadedImage loaded = decodeUncached(bytes);
    if (bytes.size() <= kDecodedKeptBytes) {
        const std::lock_guard lock(mutex);
        kept.emplace_front(bytes, loaded);
        if (kept.size() > kDecodedKept) kept.pop_back();
    }
    return loaded;
}

LoadedImage readPictureFile(const QString& path) {
    const auto bytes = files::readLessonFile(path, files::FileKind::Picture);
    if (!bytes) return {};
    return decodePictureBytes(*bytes);
}

Picture loadPictureFile(const QString& path) {
    QString why;
    const auto bytes = files::readLessonFile(path, files::FileKind::Picture, &why);
    // Refused like a missing file: outside the lesson, not a regular file, over the limit.
    if (!bytes) throw Failure(err::kFileNotFound);
    LoadedImage loaded = decodePictureBytes(*bytes);
    if (loaded.image.isNull()) throw Failure(kInvalidPicture, u"Invalid picture");
    const HBITMAP bitmap = BitmapRegistry::instance().addBitmap(std::move(loaded.image), loaded.hotSpot);
    return std::make_shared<BitmapPicture>(bitmap, loaded.cursor ? int16_t{3} : int16_t{1}, true);
}

}  // namespace termix::qt
