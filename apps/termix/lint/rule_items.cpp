// The study items of rules.txt as an author writes them.
#include "lint/rule_items.h"

#include "content/rule_line.h"
#include "platform/qt_string.h"

namespace termix::host {

// The static list is built on the first call and shared afterwards, so callers may keep the
// reference.
const QStringList& ruleKeywords() {
    static const QStringList words = {"text", "audio", "srstring", "trans", "example", "resopen", "resclose", "resupdate"};
    return words;
}

namespace {
// Only the first marker counts, in any letter case. "Hello [CT tip] more" gives shown "Hello",
// cultureTip " tip" and afterMarker " more"; just shown is trimmed.
void splitMarker(LessonItem& item) {
    QString s = item.text.value;
    const qsizetype p = s.indexOf(QLatin1String("[CT"), 0, Qt::CaseInsensitive);
    if (p >= 0) {
        const qsizetype q = s.indexOf(QLatin1Char(']'), p);
        // Without a "]" the tip stays empty, yet the text from "[CT" on is still cut from shown
        // below.
        if (q < 0) item.markerOpen = true;
        else {
            item.cultureTip = s.mid(p + 3, q - p - 3);
            item.afterMarker = s.mid(q + 1);
        }
        s = s.left(p);
    }
    item.shown = s.trimmed();
}
}  // namespace

std::vector<LessonItem> readItems(const LintLesson& lesson) {
    // One empty item from the start gives early lines a home and keeps back() valid.
    std::vector<LessonItem> items(1);
    const QStringList& lines = lesson.ruleLines();
    for (int i = 0; i < lines.size(); ++i) {
        const RuleLine r = cutRuleLine(qt::fromQString(lines[i]));
        const QString keyword = qt::toQString(r.keyword);
        const ItemLine here{i + 1, qt::toQString(r.value)};
        LessonItem& current = items.back();
        if (keyword == QLatin1String("text")) {
            // The first text line fills the starting item, whose line is still 0. Growing the
            // vector can leave current dangling, hence back() afterwards.
            if (current.text.line > 0) items.emplace_back();
            items.back().text = here;
            splitMarker(items.back());
        } else if (keyword == QLatin1String("audio")) current.audio = here;
        else if (keyword == QLatin1String("srstring")) current.srstring = here;
        else if (keyword == QLatin1String("trans")) current.trans = here;
        else if (keyword == QLatin1String("example")) current.examples.push_back(here);
    }
    // Without a text line the single item is dropped, even if audio or examples filled it.
    if (items.back().text.line == 0 && items.size() == 1) items.clear();
    return items;
}

}  // namespace termix::host
