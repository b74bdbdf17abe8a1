// Fuzzes the lesson-file opener: the input builds a small lesson folder entry (a file of some size, a
// link to a name the input spells, a FIFO, a folder) and a name to open, then opens it as every kind.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "../fuzz_common.h"
#include "files/lesson_file.h"

using namespace termix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QTemporaryDir dir;
    const QString lesson = dir.filePath(QStringLiteral("lesson"));
    QDir().mkpath(lesson + QStringLiteral("/tool"));
    QFile outside(dir.filePath(QStringLiteral("outside.txt")));
    outside.open(QIODevice::WriteOnly);
    outside.write("outside");
    outside.close();

    fuzz::Input in(data, size);
    const uint8_t what = in.byte();
    const uint8_t sizeStep = in.byte();
    const std::string_view rest = in.rest();
    const std::size_t split = rest.find('\0');
    // The entry's link target (or content), then the name opened, relative to the lesson's tool folder.
    const QString target = QString::fromUtf8(rest.substr(0, split).data(), qsizetype(rest.substr(0, split).size()));
    const std::string_view nameBytes = split == std::string_view::npos ? std::string_view() : rest.substr(split + 1);
    QString name = QString::fromUtf8(nameBytes.data(), qsizetype(nameBytes.size()));
    if (name.isEmpty() || name.contains(QChar(0))) name = QStringLiteral("entry");
    const QString entry = lesson + QStringLiteral("/tool/entry");
    switch (what % 5) {
    case 0: {
        QFile f(entry);
        f.open(QIODevice::WriteOnly);
        f.write(target.toUtf8());
        f.resize(int64_t{sizeStep} << 17);  // up to 32 MB, sparse: around the text and page limits
        break;
    }
    case 1: QFile::link(target, entry); break;
    case 2: ::mkfifo(QFile::encodeName(entry).constData(), 0600); break;
    case 3: QDir().mkpath(entry); break;
    case 4: QFile::link(dir.filePath(QStringLiteral("outside.txt")), entry); break;
    }
    const QString path = lesson + QStringLiteral("/tool/") + name;
    const QString realLesson = QFileInfo(lesson).canonicalFilePath();
    for (files::FileKind kind : {files::FileKind::Text, files::FileKind::HostPage, files::FileKind::Picture,
                                 files::FileKind::Sound}) {
        files::LessonFile file = files::LessonFile::openIn(lesson, path, kind);
        if (fuzz::showing()) std::fprintf(stderr, "show: %s %s\n", qPrintable(name), file.isOpen() ? "open" : qPrintable(file.error()));
        if (!file.isOpen()) {
            if (file.error().isEmpty()) fuzz::fail("a refusal without a reason");
            continue;
        }
        if (!files::liesInside(file.path(), realLesson)) fuzz::fail("opened outside the lesson", file.path().toStdString());
        struct stat st {};
        if (::fstat(file.fd(), &st) != 0 || !S_ISREG(st.st_mode)) fuzz::fail("opened a file that is not regular");
        const auto bytes = file.readAll();
        if (bytes && bytes->size() > files::byteLimit(kind)) fuzz::fail("read past the limit");
    }
    return 0;
}
