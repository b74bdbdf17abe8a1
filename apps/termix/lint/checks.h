// The families of lesson checks; each adds its findings and never changes the lesson.
#pragma once

#include "lint/findings.h"
#include "lint/lint_lesson.h"

namespace termix::host {

// settings.txt: unknown and repeated keys, required keys, values in each key's syntax, named files.
void checkSettings(const LintLesson& lesson, Findings& findings);
// rules.txt: keywords, items (text, audio, example, srstring, translation), culture-tip markers,
// example marks, duplicates, resource lines, the length of the item list's text.
void checkRules(const LintLesson& lesson, Findings& findings);
// The toolbar and navigation scripts: syntax, button pictures, the buttons the settings name.
void checkPanels(const LintLesson& lesson, Findings& findings);
// Speech practice: the phrase list, the items' srstrings in it, pronunciations, the model.
void checkSpeech(const LintLesson& lesson, Findings& findings);
// The host's files: dictionary.tsv lines the look-up cannot use; host pages the window cannot show,
// and the pictures, style sheets and links in them that it never loads or opens.
void checkHostFiles(const LintLesson& lesson, Findings& findings);

}  // namespace termix::host
