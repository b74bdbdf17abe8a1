// A lesson folder as the checker reads it: settings and rules with their line numbers, and the
// files they name, checked for what the tool will make of them.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>

#include "lesson_folder.h"
#include "lint/findings.h"

namespace termix::host {

// What a named file must be readable as.
enum class FileUse { Picture, Cursor, Sound, PanelScript, PhraseList, PageStyleSheet };

// The finding for a lesson file the tool cannot read: missing, or there and refused for why.
QString unreadableFile(const QString& name, const QString& why);

class LintLesson {
public:
    explicit LintLesson(const QString& path);

    const LessonFolder& folder() const { return m_folder; }
    bool hasSettings() const { return m_settings.has_value(); }
    bool hasRules() const { return m_hasRules; }
    // Why settings.txt or rules.txt, there, was refused (outside the lesson, not a regular file,
    // too large); empty when it was read or is not there.
    const QString& settingsRefused() const { return m_settingsRefused; }
    const QString& rulesRefused() const { return m_rulesRefused; }
    // Every setting line in file order; empty without settings.txt.
    const std::vector<SettingLine>& settingLines() const { return m_settings ? m_settings->settings : m_none; }
    const std::vector<LineProblem>& settingProblems() const { return m_settings ? m_settings->problems : m_noProblems; }
    const QStringList& ruleLines() const { return m_ruleLines; }
    const std::vector<LineProblem>& ruleProblems() const { return m_ruleProblems; }

    // The value the tool reads for a key (letter case ignored; the last line wins), "" when absent.
    QString value(const QString& key) const;
    // Where a key is set (the line the tool uses), or settings.txt as a whole when it is not.
    Where whereIs(const QString& key) const;

    // Checks a file named in a lesson file: inside the lesson, present (with a near-miss name
    // when not), a regular file, readable as kind. what names the key or keyword. The full path
    // when the file is usable, nullopt after reporting why not.
    std::optional<QString> checkFile(Findings& findings, const Where& where, const QString& what,
                                     const QString& subfolder, const QString& name, FileUse kind) const;
    // The bytes of a text file checkFile accepted, read within the text limit; nullopt when refused.
    std::optional<QByteArray> readFile(const QString& path) const;

private:
    struct CheckedFile {
        std::vector<Finding> findings;
        std::optional<QString> path;
    };
    std::optional<QString> checkFileOnce(Findings& findings, const Where& where, const QString& what,
                                         const QString& subfolder, const QString& name, FileUse kind) const;

    LessonFolder m_folder;
    QString m_settingsRefused, m_rulesRefused;
    std::optional<SettingLines> m_settings;
    QString m_root;  // the lesson folder's canonical path
    mutable std::map<QString, CheckedFile> m_checked;
    bool m_hasRules = false;
    QStringList m_ruleLines;
    std::vector<LineProblem> m_ruleProblems;
    std::vector<SettingLine> m_none;
    std::vector<LineProblem> m_noProblems;
};

}  // namespace termix::host
