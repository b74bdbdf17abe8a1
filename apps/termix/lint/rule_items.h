// The study items of rules.txt as an author writes them: one per text line, with the lines that fill it.
#pragma once

#include <QString>
#include <vector>

#include "lint/lint_lesson.h"

namespace termix::host {

struct ItemLine {
    int line = 0;  // 0: not given
    QString value;
};

struct LessonItem {
    ItemLine text;  // the whole value of the text line, culture-tip marker included
    ItemLine audio, srstring, trans;
    std::vector<ItemLine> examples;
    QString shown;       // the text as the list shows it: marker removed, blanks trimmed
    QString cultureTip;  // between "[CT" and "]"; empty without a marker
    bool markerOpen = false;  // "[CT" without a closing "]"
    QString afterMarker;      // what follows the "]" (dropped by the tool)
};

// The rule keywords the tool knows.
const QStringList& ruleKeywords();
// The items in order; lines before the first text line belong to the first item, as in the tool.
std::vector<LessonItem> readItems(const LintLesson& lesson);

}  // namespace termix::host
