// Opening lesson files safely: containment, file type, no blocking, size limits.
#include "files/lesson_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMutex>
#include <algorithm>
#include <cerrno>

#include "files/file_limits.h"

namespace termix::files {

namespace {

// Function-local statics are built on first use, so a call made during static initialisation in
// another source file still finds the mutex and the list constructed.
QMutex& rootsMutex() {
    static QMutex mutex;
    return mutex;
}
// Hold rootsMutex() for any access; setLessonRoots and lessonRoots both do.
QStringList& roots() {
    static QStringList list;
    return list;
}

// Follows symbolic links and removes "." and ".." steps. A path that does not exist gives an empty
// string, which callers treat as a refusal.
QString resolved(const QString& path) { return QFileInfo(path).canonicalFilePath(); }

// Compares whole path steps, so "a/../b" is caught while a file named "a..b" is not.
bool hasParentStep(const QString& path) {
    for (const QString& part : QDir::fromNativeSeparators(path).split(QLatin1Char('/')))
        if (part == QLatin1String("..")) return true;
    return false;
}

}  // namespace

int64_t byteLimit(FileKind kind) {
    switch (kind) {
    case FileKind::Text: return kMaxTextFileBytes;
    case FileKind::Dictionary: return kMaxDictionaryBytes;
    case FileKind::HostPage: return kMaxHostPageBytes;
    case FileKind::Picture: return kMaxPictureFileBytes;
    case FileKind::Sound: return kMaxSoundFileBytes;
    case FileKind::ClassFile: return kMaxClassFileBytes;
    }
    // Reached only by a value outside the enum; a limit of 0 then lets nothing but an empty file
    // through openChecked.
    return 0;
}

void setLessonRoots(const QStringList& list) {
    // Resolved once here rather than at every open.
    QStringList resolvedRoots;
    // A root that does not exist stays in the list as an empty string. It matches nothing in
    // liesInside, yet keeps the list non-empty, so openChecked does not drop to its rule for no
    // known folder. The disk is consulted before the lock is taken.
    for (const QString& root : list) resolvedRoots << resolved(root);
    QMutexLocker lock(&rootsMutex());
    roots() = resolvedRoots;
}

QStringList lessonRoots() {
    QMutexLocker lock(&rootsMutex());
    return roots();
}

// Both paths must already be resolved, since this only compares text. The added slash keeps
// "/a/bc/x" from passing as inside "/a/b", and the size test keeps the root "/" from counting as
// inside itself.
bool liesInside(const QString& resolvedPath, const QString& root) {
    if (root.isEmpty() || resolvedPath.isEmpty()) return false;
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    return resolvedPath.startsWith(prefix) && resolvedPath.size() > prefix.size();
}

LessonFile::LessonFile(LessonFile&& other) noexcept
    : m_fd(other.m_fd), m_size(other.m_size), m_limit(other.m_limit), m_path(std::move(other.m_path)),
      m_error(std::move(other.m_error)) {
    // The descriptor has one owner: without this, both destructors would close it.
    other.m_fd = -1;
}

LessonFile& LessonFile::operator=(LessonFile&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = other.m_fd;
        other.m_fd = -1;
        m_size = other.m_size;
        m_limit = other.m_limit;
        m_path = std::move(other.m_path);
        m_error = std::move(other.m_error);
    }
    return *this;
}

LessonFile::~LessonFile() {
    if (m_fd >= 0) ::close(m_fd);
}

// Hands the descriptor to the caller, who must close it; afterwards isOpen-style checks on m_fd
// and the destructor see -1.
int LessonFile::releaseFd() {
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

LessonFile LessonFile::open(const QString& path, FileKind kind) {
    return openChecked(path, lessonRoots(), false, kind);
}

// Passing true for rootsGiven means an empty or missing root refuses everything instead of
// selecting the rule for no known folder.
LessonFile LessonFile::openIn(const QString& root, const QString& path, FileKind kind) {
    return openChecked(path, QStringList{root}, true, kind);
}

// Each refusal returns with m_error set and m_fd still -1; the descriptor is stored only after all
// checks have passed.
LessonFile LessonFile::openChecked(const QString& path, const QStringList& allowed, bool rootsGiven, FileKind kind) {
    LessonFile file;
    file.m_limit = byteLimit(kind);
    const QString real = resolved(path);
    if (path.isEmpty() || real.isEmpty()) {
        file.m_error = QStringLiteral("not found");
        return file;
    }
    bool inside = false;
    if (allowed.isEmpty() && !rootsGiven) {
        // No lesson folder known: the file must stay inside the folder its path names.
        const QString folder = resolved(QFileInfo(path).absolutePath());
        // The parent-step test is needed because resolving the folder hides such steps:
        // "/lesson/../etc/x" gives the folder "/etc", which does contain "/etc/x". A link leading
        // out of the folder fails liesInside.
        inside = !hasParentStep(path) && liesInside(real, folder);
    } else if (rootsGiven) {
        // The root from openIn arrives unresolved, unlike those stored by setLessonRoots.
        inside = liesInside(real, resolved(allowed.value(0)));
    } else {
        for (const QString& root : allowed) inside = inside || liesInside(real, root);
    }
    if (!inside) {
        file.m_error = QStringLiteral("outside the lesson folder");
        return file;
    }
    // Non-blocking, so that a FIFO or device cannot stall the open; its type is refused just below.
    const QByteArray native = QFile::encodeName(real);
    // The path is already resolved, so O_NOFOLLOW refuses a last step that has become a link since
    // then.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
    if (fd < 0) {
        file.m_error = errno == ENOENT ? QStringLiteral("not found") : QStringLiteral("cannot be opened");
        return file;
    }
    struct stat st {};
    // Asks the open descriptor, not the path, so the file checked is the file later read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        file.m_error = QStringLiteral("not a regular file");
        return file;
    }
    if (st.st_size > file.m_limit) {
        ::close(fd);
        file.m_error = QStringLiteral("larger than %1 bytes").arg(file.m_limit);
        return file;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    file.m_fd = fd;
    file.m_size = st.st_size;
    file.m_path = real;
    return file;
}

// Reads from the descriptor's current position without rewinding, so it serves one call per open
// file.
std::optional<QByteArray> LessonFile::readAll() {
    if (m_fd < 0) return std::nullopt;
    // Read up to one byte past the limit: a file that grows after fstat is still caught.
    QByteArray bytes;
    bytes.resize(static_cast<qsizetype>(std::min(m_size, m_limit) + 1));
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(m_fd, bytes.data() + got, static_cast<size_t>(bytes.size() - got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            m_error = QStringLiteral("cannot be read");
            return std::nullopt;
        }
        if (n == 0) break;
        got += n;
        // A full buffer means the file outgrew its recorded size. With a limit of 65536 and a size
        // of 65000, the buffer goes from 65001 to 65537 bytes; filling that proves the file too
        // large.
        if (got == bytes.size() && got <= m_limit) bytes.resize(std::min<qsizetype>(got * 2, m_limit + 1));
    }
    if (got > m_limit) {
        m_error = QStringLiteral("larger than %1 bytes").arg(m_limit);
        return std::nullopt;
    }
    bytes.resize(got);
    return bytes;
}

bool looksLikeUtf16(const QByteArray& bytes) {
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) return true;
    // Without a byte-order mark: every other byte of ASCII text is a zero, which UTF-8 text has none of.
    const qsizetype n = std::min<qsizetype>(bytes.size(), 512);
    if (n < 4) return false;
    qsizetype zeros = 0;
    for (qsizetype i = 0; i < n; ++i) zeros += bytes[i] == '\0';
    // A third rather than half leaves room for non-ASCII characters: 512 bytes need 171 zeros,
    // where pure ASCII in UTF-16 has 256.
    return zeros * 3 >= n;
}

namespace {
// Takes the file by value, so the descriptor closes on return. A file that failed to open also
// comes through here: readAll gives nothing and error() still holds the reason from opening.
std::optional<QByteArray> readOpened(LessonFile file, FileKind kind, QString* why) {
    auto bytes = file.readAll();
    if (!bytes && why) *why = file.error();
    // The lesson's text files are UTF-8: a file saved as UTF-16 ("Unicode" in some editors) would be
    // read as a zero between every character, a line of nonsense each.
    const bool text = kind == FileKind::Text || kind == FileKind::Dictionary || kind == FileKind::ClassFile;
    if (bytes && text && looksLikeUtf16(*bytes)) {
        if (why) *why = QStringLiteral("UTF-16 text, not UTF-8 (save it as UTF-8)");
        return std::nullopt;
    }
    return bytes;
}
}  // namespace

std::optional<QByteArray> readLessonFile(const QString& path, FileKind kind, QString* why) {
    return readOpened(LessonFile::open(path, kind), kind, why);
}

std::optional<QByteArray> readFileIn(const QString& root, const QString& path, FileKind kind, QString* why) {
    return readOpened(LessonFile::openIn(root, path, kind), kind, why);
}

// Asks the reader for the size without decoding the pixels; nullopt also covers a format that
// reports none.
std::optional<QSize> pictureSize(const QByteArray& bytes, const QByteArray& format) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    const QSize size = reader.size();
    if (!size.isValid()) return std::nullopt;
    return size;
}

// A file the image reader does not recognise has no valid size and is accepted on the open checks
// alone.
bool isAcceptedLessonFile(const QString& path, QString* why) {
    LessonFile file = LessonFile::open(path, FileKind::Picture);
    if (!file.isOpen()) {
        if (why) *why = file.error();
        return false;
    }
    QFile device;
    // DontCloseHandle leaves the descriptor to the LessonFile, which would otherwise close it a
    // second time.
    if (!device.open(file.fd(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) return false;
    QImageReader reader(&device);
    const QSize size = reader.canRead() ? reader.size() : QSize();
    if (size.isValid() && int64_t{size.width()} * size.height() > kMaxPicturePixels) {
        if (why) *why = QStringLiteral("larger than %1 pixels").arg(kMaxPicturePixels);
        return false;
    }
    return true;
}

QImage decodePicture(const QByteArray& bytes, const QByteArray& format, QString* why) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    const QSize size = reader.size();
    // Widened before multiplying, as 65536 x 65536 overflows an int. 4096 x 4096 is still
    // accepted.
    if (size.isValid() && int64_t{size.width()} * size.height() > kMaxPicturePixels) {
        if (why) *why = QStringLiteral("larger than %1 pixels").arg(kMaxPicturePixels);
        return {};
    }
    // A header that states no size still cannot make the decoder allocate past the limit.
    reader.setAllocationLimit(static_cast<int>(kMaxPicturePixels * 4 / (1024 * 1024)));
    QImage image = reader.read();
    // Catches a picture whose header gave no size; it is then reported as unreadable.
    if (!image.isNull() && int64_t{image.width()} * image.height() > kMaxPicturePixels) image = QImage();
    if (image.isNull() && why) *why = QStringLiteral("not a readable picture");
    return image;
}

QImage readLessonPicture(const QString& path, QString* why) {
    const auto bytes = readLessonFile(path, FileKind::Picture, why);
    if (!bytes) return {};
    // The empty format lets the reader detect the type from the content.
    return decodePicture(*bytes, {}, why);
}

}  // namespace termix::files
