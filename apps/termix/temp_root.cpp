// The host's private temporary folder.
#include "temp_root.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace termix::host {

namespace {
// Makes a private temporary folder for the host, hands out subfolders of it and clears away
// folders left by processes that are gone. The TempRoot constructor writes a note with the process
// ID and start time, and removeStaleTempFolders later compares that note with /proc. Both sides
// depend on the same folder pattern, note name and note format, so these must change together.
const QString kOwnerNote = QStringLiteral(".owner");

// QTemporaryDir replaces the six X, which is why the cleanup looks for "termix-" and six
// characters.
QString templatePath() { return tempBase() + QStringLiteral("/termix-XXXXXX"); }

// The start time of a process (field 22 of /proc/PID/stat), which tells a reused process ID apart.
QByteArray startTimeOf(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return {};
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');  // the command name may hold spaces
    if (close < 0) return {};
    // Skipping ") " makes the state, field 3, the first entry, so field 22 is at index 22 - 3 =
    // 19.
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    return fields.size() > 19 ? fields[19] : QByteArray();
}

QByteArray ownerNote() {
    const qint64 pid = QCoreApplication::applicationPid();
    return QByteArray::number(pid) + ' ' + startTimeOf(pid) + '\n';
}

// In doubt the owner counts as alive: a note without a valid ID or without a start time gives
// false, and the folder stays.
bool ownerIsGone(const QByteArray& note) {
    const QList<QByteArray> parts = note.trimmed().split(' ');
    bool ok = false;
    const qint64 pid = parts.value(0).toLongLong(&ok);
    if (!ok || pid <= 0 || parts.size() < 2) return false;
    const QByteArray started = startTimeOf(pid);
    // No start time means that no such process can be read; a different one means that the ID now
    // belongs to another process.
    return started.isEmpty() || started != parts[1];
}

void makePrivate(const QString& path) {
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
}  // namespace

QString tempBase() {
    // The runtime folder is per user and private where it exists; the system temp folder otherwise.
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (base.isEmpty() || !QDir(base).exists()) base = QDir::tempPath();
    return base;
}

int removeStaleTempFolders(const QString& base) {
    int removed = 0;
    const QFileInfoList folders =
        QDir(base).entryInfoList({QStringLiteral("termix-??????")}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo& folder : folders) {
        // Links and folders of other users are passed over before anything in them is read.
        if (folder.isSymLink() || folder.ownerId() != ::getuid()) continue;
        QFile note(folder.absoluteFilePath() + QLatin1Char('/') + kOwnerNote);
        // A host that has just made its folder may not have written the note yet; such a folder is
        // skipped.
        if (!QFileInfo(note).isFile() || QFileInfo(note).isSymLink() || !note.open(QIODevice::ReadOnly)) continue;
        const QByteArray text = note.read(256);
        if (ownerIsGone(text) && QDir(folder.absoluteFilePath()).removeRecursively()) ++removed;
    }
    return removed;
}

TempRoot::TempRoot() {
    m_dir = std::make_unique<QTemporaryDir>(templatePath());
    // A full or read-only runtime folder: the system's temp folder is the next place.
    if (!m_dir->isValid() && tempBase() != QDir::tempPath()) {
        m_failedIn = tempBase() + QStringLiteral(" and ");
        m_dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/termix-XXXXXX"));
    }
    if (!m_dir->isValid()) {
        m_failedIn += QDir::tempPath();
        return;
    }
    // The first place may have failed and the second worked, so its name must not remain as an
    // error.
    m_failedIn.clear();
    makePrivate(m_dir->path());
    QFile note(m_dir->path() + QLatin1Char('/') + kOwnerNote);
    if (note.open(QIODevice::WriteOnly)) note.write(ownerNote());
}

QString TempRoot::folderFor(const QString& toolId, const QString& folderName, const QString& ownToolId) const {
    if (!m_dir->isValid()) return {};
    const QString root = m_dir->path();
    if (toolId == ownToolId && folderName.compare(QLatin1String("Temp"), Qt::CaseInsensitive) == 0)
        return root + QLatin1Char('/');
    QString path = root;
    // One level at a time, so that the tool folder gets private permissions as well as the one
    // inside it.
    for (const QString& part : {sanitisedName(toolId), sanitisedName(folderName)}) {
        path += QLatin1Char('/') + part;
        // mkdir is false for a folder that exists already, whose permissions are then left alone.
        if (QDir().mkdir(path)) makePrivate(path);
    }
    return path + QLatin1Char('/');
}

QString sanitisedName(const QString& name) {
    QString out;
    for (QChar c : name) {
        // isLetterOrNumber also accepts letters outside ASCII, hence the limit: "Größe/1" becomes
        // "Gr__e_1".
        const bool ok = (c.unicode() < 0x80 && c.isLetterOrNumber()) || c == QLatin1Char('-') ||
                        c == QLatin1Char('_') || c == QLatin1Char('.');
        out += ok ? c : QLatin1Char('_');
    }
    if (out.isEmpty() || out == QLatin1String(".") || out == QLatin1String("..")) out = QStringLiteral("_");
    return out.left(64);
}

}  // namespace termix::host
