// The lesson checker.
#include "lint/lint.h"

#include <QFileInfo>

#include "lint/checks.h"

namespace termix::host {

// Runs the check families one after another over a single LintLesson, so the folder's settings and
// rules are read once. They share one Findings, whose unsorted order is therefore settings, rules,
// panels, speech, host files.
bool looksLikeLesson(const QString& path) {
    return QFileInfo(path).isDir() &&
           (QFileInfo::exists(path + QStringLiteral("/settings.txt")) || QFileInfo::exists(path + QStringLiteral("/rules.txt")));
}

Findings lintLesson(const QString& path) { return lintLesson(LintLesson(path)); }

Findings lintLesson(const LintLesson& lesson) {
    Findings findings;
    checkSettings(lesson, findings);
    checkRules(lesson, findings);
    checkPanels(lesson, findings);
    checkSpeech(lesson, findings);
    checkHostFiles(lesson, findings);
    return findings;
}

}  // namespace termix::host
