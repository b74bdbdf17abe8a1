// termix new: makes or updates a lesson folder from a table of phrases.
#pragma once

#include <QString>

namespace termix::host {

// Writes the lesson's rules, phrase list and missing audio from the table; settings, pictures and
// panels come from the sample lesson the first time. Files an author added or changed are kept.
// language: for speech and the recogniser ("" keeps the lesson's, else en-us). Returns the exit code:
// 0 done and the lesson checks clean of errors, 1 errors in the table or the lesson, 2 bad input.
int makeLesson(const QString& lesson, const QString& table, const QString& language, const QString& sample);

}  // namespace termix::host
