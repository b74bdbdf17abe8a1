// A lesson folder on disk: its settings, rules, folders and host files, read as the manager hands them out.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "host/collection.h"
#include "text_file.h"

namespace termix::host {

class LessonFolder {
public:
    // path: the lesson folder (need not exist; everything then reads as missing).
    explicit LessonFolder(const QString& path);

    // The absolute folder path, without a trailing separator.
    const QString& path() const { return m_path; }
    // The lesson's name for titles: its folder name.
    QString name() const;

    // The settings of settings.txt; null when the file is missing or unreadable.
    // Every skipped line and every undecodable byte adds a warning naming the line.
    ComPtr<StringCollection> settings(QStringList* warnings) const;
    // The rule lines of rules.txt, in order; null when the file is missing or unreadable.
    ComPtr<StringCollection> rules(QStringList* warnings) const;

    // A subfolder ("tool", "interface", "audio", "speech") ending in a separator.
    QString folder(const QString& name) const;
    // The file host/<id>.html, or an empty string when the id is unsafe or the page is missing
    // (read it with loadHostPage, which applies the lesson-file rules).
    QString hostPage(const QString& id) const;
    // The dictionary file.
    QString dictionaryFile() const;

private:
    // A text file of the folder; a file refused for any reason but absence adds a warning naming why.
    std::optional<TextLines> readLines(const QString& name, QStringList* warnings) const;

    QString m_path;
};

// True for a name that is safe as a single file-name component: not empty, not "." or "..",
// no path separators or control characters.
bool isSafeFileComponent(const QString& name);

}  // namespace termix::host
