// The tool's own reports as findings, placed at the line that caused them where that can be told.
#pragma once

#include <QString>
#include <utility>
#include <vector>

#include "lint/findings.h"
#include "lint/lint_lesson.h"

namespace termix::host {

// Adds each report (code, text) as an error. A report at a place where the checker already
// found an error is left out: that finding says more about the same cause.
void addToolReports(const LintLesson& lesson, const std::vector<std::pair<int, QString>>& reports, Findings& findings);
// The loaded library's speech recogniser cannot be opened for the reason given ("" when it can):
// a warning where the lesson asks for recognition (lint/speech_checks.cpp).
void checkRecogniser(const LintLesson& lesson, Findings& findings, const QString& problem);

}  // namespace termix::host
