// The lesson checker: every check family over one lesson folder.
#pragma once

#include <QString>

#include "lint/findings.h"
#include "lint/lint_lesson.h"

namespace termix::host {

// True when the folder holds a lesson at all (a folder with settings.txt or rules.txt).
bool looksLikeLesson(const QString& path);
// All findings of the folder's files, without running the tool.
Findings lintLesson(const QString& path);
// The same over a lesson already read.
Findings lintLesson(const LintLesson& lesson);

}  // namespace termix::host
