// The one way to open a file a lesson names: the resolved path (links followed) must lie inside a
// lesson folder, must be a regular file, is opened without blocking and read within its kind's limit.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace termix::files {

enum class FileKind { Text, Dictionary, HostPage, Picture, Sound, ClassFile };

// Text saved as UTF-16 (with a byte-order mark, or a zero byte for every other one).
bool looksLikeUtf16(const QByteArray& bytes);

// The byte limit of a kind (see file_limits.h).
int64_t byteLimit(FileKind kind);

// The folders lesson files may lie in, process-wide (the lesson folder, the tool's installed files).
// With none set, a file must lie inside the folder its path names it in, and ".." is refused.
void setLessonRoots(const QStringList& roots);
QStringList lessonRoots();

// True when the resolved path lies inside root (both resolved; root itself does not count).
bool liesInside(const QString& resolvedPath, const QString& root);

class LessonFile {
public:
    // Opens path as a file of the kind inside the registered roots.
    static LessonFile open(const QString& path, FileKind kind);
    // Opens path as a file of the kind inside root only.
    static LessonFile openIn(const QString& root, const QString& path, FileKind kind);

    LessonFile(LessonFile&& other) noexcept;
    LessonFile& operator=(LessonFile&& other) noexcept;
    LessonFile(const LessonFile&) = delete;
    LessonFile& operator=(const LessonFile&) = delete;
    ~LessonFile();

    bool isOpen() const { return m_fd >= 0; }
    // Why the file did not open, for a report: "not found", "outside the lesson folder", ...
    const QString& error() const { return m_error; }
    // The resolved path.
    const QString& path() const { return m_path; }
    int64_t size() const { return m_size; }
    // The open descriptor (still owned by this object); -1 when not open.
    int fd() const { return m_fd; }
    // Hands the descriptor over to the caller, who closes it.
    int releaseFd();
    // The whole file; nullopt (and error()) when it cannot be read or grew past the limit.
    std::optional<QByteArray> readAll();

private:
    LessonFile() = default;
    static LessonFile openChecked(const QString& path, const QStringList& roots, bool rootsGiven, FileKind kind);

    int m_fd = -1;
    int64_t m_size = 0;
    int64_t m_limit = 0;
    QString m_path;
    QString m_error;
};

// The bytes of a lesson file; nullopt with the reason in *why.
// A text kind's file that looksLikeUtf16 is refused too ("UTF-16 text, not UTF-8 ...").
std::optional<QByteArray> readLessonFile(const QString& path, FileKind kind, QString* why = nullptr);
std::optional<QByteArray> readFileIn(const QString& root, const QString& path, FileKind kind,
                                     QString* why = nullptr);

// A picture decoded within the pixel limit: a null image (and the reason) when the bytes are not a
// picture or it is too large. format: the reader's format name, or empty to tell by the content.
QImage decodePicture(const QByteArray& bytes, const QByteArray& format = {}, QString* why = nullptr);
// The picture in a lesson file, within both limits.
QImage readLessonPicture(const QString& path, QString* why = nullptr);
// True when the file would open as a lesson file of the largest kind the tool checks (pictures and
// panel scripts) and, when it is a picture, its header states no more than the pixel limit.
bool isAcceptedLessonFile(const QString& path, QString* why = nullptr);
// The width and height a picture's header states, without decoding; nullopt when it states none.
std::optional<QSize> pictureSize(const QByteArray& bytes, const QByteArray& format = {});

}  // namespace termix::files
