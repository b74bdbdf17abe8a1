// The host's private temporary folder (mode 0700), removed with everything in it when the host exits.
// It holds a note of its owner, so that the folders of hosts that died can be removed later
// (removeStaleTempFolders; the host does it on a thread of its own as it starts).
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace termix::host {

class TempRoot {
public:
    TempRoot();
    bool isValid() const { return m_dir->isValid(); }
    // The root folder (no trailing separator); empty when it could not be made.
    QString path() const { return m_dir->isValid() ? m_dir->path() : QString(); }
    // The folder of one tool: the root itself for ownToolId's "Temp"; any other tool ID or folder
    // name gets its own subfolder "<tool>/<folder>", each name reduced to safe characters so that
    // it cannot leave the root. Created on demand (0700); ends in a separator.
    QString folderFor(const QString& toolId, const QString& folderName, const QString& ownToolId) const;

    // Where the folder could not be made, for a report; empty when it was made.
    const QString& failedIn() const { return m_failedIn; }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_failedIn;
};

// Removes the temporary folders under base (termix-XXXXXX, ours by owner note) whose owning process is
// gone; a folder without a note, or of a live process, is left alone. Returns how many were removed.
int removeStaleTempFolders(const QString& base);
// The base folder of the host's temporary folders (the runtime folder, or the system's temp folder).
QString tempBase();

// A name reduced to letters, digits, '-', '_' and '.', never "." or ".." or empty ("_" instead).
QString sanitisedName(const QString& name);

}  // namespace termix::host
