// The host's private temporary folder.
#include "temp_root.h"

#include <QDir>
#include <QFile>

namespace termix::host {

namespace {
QString templatePath() {
    // The runtime folder is per user and private where it exists; the system temp folder otherwise.
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (base.isEmpty() || !QDir(base).exists()) base = QDir::tempPath();
    return base + QStringLiteral("/termix-XXXXXX");
}

void makePrivate(const QString& path) {
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
}  // namespace

TempRoot::TempRoot() : m_dir(templatePath()) {
    if (m_dir.isValid()) makePrivate(m_dir.path());
}

QString TempRoot::folderFor(const QString& toolId, const QString& folderName, const QString& ownToolId) const {
    if (!m_dir.isValid()) return {};
    const QString root = m_dir.path();
    if (toolId == ownToolId && folderName.compare(QLatin1String("Temp"), Qt::CaseInsensitive) == 0)
        return root + QLatin1Char('/');
    QString path = root;
    for (const QString& part : {sanitisedName(toolId), sanitisedName(folderName)}) {
        path += QLatin1Char('/') + part;
        if (QDir().mkdir(path)) makePrivate(path);
    }
    return path + QLatin1Char('/');
}

QString sanitisedName(const QString& name) {
    QString out;
    for (QChar c : name) {
        const bool ok = (c.unicode() < 0x80 && c.isLetterOrNumber()) || c == QLatin1Char('-') ||
                        c == QLatin1Char('_') || c == QLatin1Char('.');
        out += ok ? c : QLatin1Char('_');
    }
    if (out.isEmpty() || out == QLatin1String(".") || out == QLatin1String("..")) out = QStringLiteral("_");
    return out.left(64);
}

}  // namespace termix::host
