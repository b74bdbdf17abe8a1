// Reading picture files through Qt's image readers (the ICO reader also reads cursors).
#include "platform/picture_files.h"

#include <sys/stat.h>
#include <time.h>

#include <deque>
#include <mutex>
#include <optional>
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
// the last few decoded files are kept, by their bytes and by the file they came from, so each is read
// and decoded once. Large files are not kept.
constexpr int kDecodedKept = 4;
constexpr qsizetype kDecodedKeptBytes = 4 * 1024 * 1024;

// A file as it is now: another file, or this one written again, has another identity.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec modified {};
    bool operator==(const FileIdentity& o) const {
        return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
               modified.tv_nsec == o.modified.tv_nsec;
    }
};

// The identity of a file last written more than a second ago. A file written just now may be
// written again within the file system's timestamp granularity at the same size, so its
// identity would not tell the two apart: it is compared by its bytes instead.
std::optional<FileIdentity> identityOf(const files::LessonFile& file) {
    struct stat st {};
    if (::fstat(file.fd(), &st) != 0) return std::nullopt;
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    if (st.st_mtim.tv_sec >= now.tv_sec - 1) return std::nullopt;
    return FileIdentity{st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}

struct Kept {
    QByteArray bytes;
    std::optional<FileIdentity> file;
    LoadedImage image;
};

std::mutex g_keptMutex;
std::deque<Kept> g_kept;  // the newest first

LoadedImage decodeUncached(const QByteArray& bytes) {
    LoadedImage loaded;
    loaded.cursor = readCursorHeader(bytes, &loaded.hotSpot);
    loaded.image = files::decodePicture(bytes, loaded.cursor ? QByteArray("cur") : QByteArray());
    if (loaded.image.isNull() && loaded.cursor) loaded.image = files::decodePicture(bytes, "ico");
    return loaded;
}

LoadedImage decodeKept(const QByteArray& bytes, const std::optional<FileIdentity>& file) {
    {
        const std::lock_guard lock(g_keptMutex);
        for (Kept& kept : g_kept)
            if (kept.bytes == bytes) {
                if (file) kept.file = file;
                return kept.image;
            }
    }
    LoadedImage loaded = decodeUncached(bytes);
    if (bytes.size() <= kDecodedKeptBytes) {
        const std::lock_guard lock(g_keptMutex);
        g_kept.push_front({bytes, file, loaded});
        if (g_kept.size() > kDecodedKept) g_kept.pop_back();
    }
    return loaded;
}

// The picture of a file: kept, or read and decoded; nullopt (and why) when the file cannot be read.
std::optional<LoadedImage> readPicture(const QString& path, QString* why) {
    files::LessonFile file = files::LessonFile::open(path, files::FileKind::Picture);
    if (!file.isOpen()) {
        if (why) *why = file.error();
        return std::nullopt;
    }
    const auto identity = identityOf(file);
    if (identity) {
        const std::lock_guard lock(g_keptMutex);
        for (const Kept& kept : g_kept)
            if (kept.file == identity) return kept.image;
    }
    const auto bytes = file.readAll();
    if (!bytes) {
        if (why) *why = file.error();
        return std::nullopt;
    }
    return decodeKept(*bytes, identity);
}

}  // namespace

LoadedImage decodePictureBytes(const QByteArray& bytes) { return decodeKept(bytes, std::nullopt); }

LoadedImage readPictureFile(const QString& path) { return readPicture(path, nullptr).value_or(LoadedImage()); }

Picture loadPictureFile(const QString& path) {
    QString why;
    auto loaded = readPicture(path, &why);
    // Refused like a missing file: outside the lesson, not a regular file, over the limit.
    if (!loaded) throw Failure(err::kFileNotFound);
    if (loaded->image.isNull()) throw Failure(kInvalidPicture, u"Invalid picture");
    const HBITMAP bitmap = BitmapRegistry::instance().addBitmap(std::move(loaded->image), loaded->hotSpot);
    return std::make_shared<BitmapPicture>(bitmap, loaded->cursor ? int16_t{3} : int16_t{1}, true);
}

}  // namespace termix::qt
