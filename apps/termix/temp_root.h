// The host's private temporary folder (mode 0700), removed with everything in it when the host exits.
#pragma once

#include <QString>
#include <QTemporaryDir>

namespace termix::host {

class TempRoot {
public:
    TempRoot();
    bool isValid() const { return m_dir.isValid(); }
    // The folder of one tool: the root itself for ownToolId's "Temp"; any other tool ID or folder
    // name gets its own subfolder "<tool>/<folder>", each name reduced to safe characters so that
    // it cannot leave the root. Created on demand (0700); ends in a separator.
    QString folderFor(const QString& toolId, const QString& folderName, const QString& ownToolId) const;

private:
    QTemporaryDir m_dir;
};

// A name reduced to letters, digits, '-', '_' and '.', never "." or ".." or empty ("_" instead).
QString sanitisedName(const QString& name);

}  // namespace termix::host
