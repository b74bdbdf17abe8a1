// A lesson folder on disk: its settings, rules, folders and host files, read as the manager hands them out.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "host/collection.h"
#include "text_file.h"

namespace termix::host {

// One line of settings.txt as the host reads it.
struct SettingLine {
    int line = 0;  // 1-based
    QString key;   // trimmed
    QString value; // exactly as written
};

// A line of a lesson text file that the host skipped or could not decode, with why.
struct LineProblem {
    int line = 0;
    QString reason;
};

struct SettingLines {
    std::vector<SettingLine> settings;  // in file order; a repeated key appears each time (the last wins)
    std::vector<LineProblem> problems;
};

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
    // The lines that make up settings(); nullopt when settings.txt is missing or unreadable (a file
    // refused for its place, type or size adds a warning naming why, and sets *why).
    std::optional<SettingLines> settingLines(QStringList* warnings = nullptr, QString* why = nullptr) const;
    // The key whose value (as the tool read it through settings()) is exactly value; empty when none is.
    QString keyWithValue(const QString& value) const;
    // The rule lines of rules.txt, in order; null when the file is missing or unreadable.
    ComPtr<StringCollection> rules(QStringList* warnings) const;

    // A subfolder ("tool", "interface", "audio", "speech") ending in a separator.
    QString folder(const QString& name) const;
    // The file host/<id>.html, or an empty string when the id is unsafe or the page is missing
    // (read it with loadHostPage, which applies the lesson-file rules).
    QString hostPage(const QString& id) const;
    // The page id (host/ID.html) for a toolbar command: the page of that name, letter case aside,
    // or else the first numbered one ("Glossary" finds glossary01); "" when the lesson has none.
    QString pageForCommand(const QString& command) const;
    // The dictionary file.
    QString dictionaryFile() const;

    // A text file of the folder; a file refused for any reason but absence adds a warning naming why
    // (and sets *why, left empty for a file that is not there).
    std::optional<TextLines> readLines(const QString& name, QStringList* warnings, QString* why = nullptr) const;

private:

    QString m_path;
    // The lines the tool was last handed, so that naming a report's key needs no second read.
    mutable std::optional<SettingLines> m_handedSettings;
};

// True for a name that is safe as a single file-name component: not empty, not "." or "..",
// no path separators or control characters.
bool isSafeFileComponent(const QString& name);

}  // namespace termix::host
