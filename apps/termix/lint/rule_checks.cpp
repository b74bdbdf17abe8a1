// Checks of rules.txt: keywords, the items and what each needs, markers, duplicates, the list's length.
#include <QHash>

#include "content/rule_line.h"
#include "lint/checks.h"
#include "lint/near_miss.h"
#include "lint/rule_items.h"
#include "platform/qt_string.h"

namespace termix::host {

namespace {

const QString kRules = QStringLiteral("rules.txt");
// Positions in the item list are signed 16-bit numbers.
constexpr int kListTextLimit = 32767;
// From this share of the limit on, an author hears how much is left.
constexpr double kListTextWarnShare = 0.9;
// Each item ends with two line breaks; a culture tip adds a blank and the symbol.
constexpr int kItemBreaks = 4;
constexpr int kTipExtra = 2;

Where at(int line) { return {kRules, line}; }

// resopen/resupdate/resclose ID[,PAGE]: the host shows host/PAGE.html (the Dictionary looks words up).
void checkResource(const LintLesson& lesson, Findings& findings, int line, const QString& keyword, const RuleLine& r) {
    if (!r.hasValue) {
        findings.error(at(line), QStringLiteral("%1 needs a tool ID after the space (%1 ID[,PAGE])").arg(keyword));
        return;
    }
    const QStringList parts = qt::toQString(r.value).split(QLatin1Char(','));
    // Only a value of exactly two parts names a page to look for: "Notes,intro" asks for
    // host/intro.html, while "Notes" alone passes without a check.
    if (parts.size() != 2 || keyword == QLatin1String("resclose")) return;
    const QString tool = parts[0].trimmed(), page = parts[1].trimmed();
    if (tool.compare(QLatin1String("Dictionary"), Qt::CaseInsensitive) != 0 && lesson.folder().hostPage(page).isEmpty())
        findings.warning(at(line), QStringLiteral("%1 %2: there is no page host/%3.html; the host shows \"No page\"").arg(keyword, tool, page));
}

// Each test that applies ends the round, so a line gets one finding at most here. The precise
// causes (blank, tab, no value) come before the guess by similarity, which would describe them
// less well.
void checkLines(const LintLesson& lesson, Findings& findings) {
    const QStringList& lines = lesson.ruleLines();
    QStringList known = ruleKeywords();
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) continue;  // skipped by the tool: a comment
        const RuleLine r = cutRuleLine(qt::fromQString(line));
        const QString keyword = qt::toQString(r.keyword);
        if (known.contains(keyword)) {
            if (keyword.startsWith(QLatin1String("res"))) checkResource(lesson, findings, i + 1, keyword, r);
            continue;
        }
        // front() needs a character to read; blank lines were passed over above, so there is one.
        if (line.front().isSpace()) {
            findings.warning(at(i + 1), QStringLiteral("the line starts with a blank, so the tool skips it"));
            continue;
        }
        // The cut is at the first space, so a tab stays inside the word. If "audio" and
        // "hello.wav" are joined by a tab, both come out as one word, and the part before the tab
        // is the known keyword.
        const QString first = line.section(QLatin1Char(' '), 0, 0).trimmed();
        const QString beforeTab = first.section(QLatin1Char('\t'), 0, 0);
        if (first.contains(QLatin1Char('\t')) && known.contains(beforeTab.toLower())) {
            findings.error(at(i + 1), QStringLiteral("a tab follows '%1'; the tool needs a space there, so it skips the line").arg(beforeTab));
            continue;
        }
        if (!line.contains(QLatin1Char(' ')) && known.contains(first.toLower())) {
            findings.warning(at(i + 1), QStringLiteral("'%1' without a value is skipped").arg(first));
            continue;
        }
        // "txet" is one swap away from "text", and a word of four letters is allowed one slip. A
        // lost text line gets its own message because it also moves the following lines to another
        // item. A word near no keyword is only a warning.
        const QString near = nearMiss(first, known);
        if (near == QLatin1String("text"))
            findings.error(at(i + 1), QStringLiteral("unknown keyword '%1' (did you mean 'text'?); no item starts here, so the lines after it join the item before").arg(first));
        else if (!near.isEmpty())
            findings.error(at(i + 1), QStringLiteral("unknown keyword '%1' (did you mean '%2'?); the tool skips the line").arg(first, near));
        else
            findings.warning(at(i + 1), QStringLiteral("unknown keyword '%1'; the tool skips the line (keywords: %2)").arg(first, known.join(QStringLiteral(", "))));
    }
}

// A keyword given twice in one item: the later line wins.
void checkRepeats(const LintLesson& lesson, Findings& findings) {
    // Maps a keyword to its latest line number within the current item. A text line empties it,
    // since a new item starts there.
    QHash<QString, int> seen;
    const QStringList& lines = lesson.ruleLines();
    for (int i = 0; i < lines.size(); ++i) {
        const QString keyword = qt::toQString(cutRuleLine(qt::fromQString(lines[i])).keyword);
        if (keyword == QLatin1String("text")) seen.clear();
        // Example lines are left out because an item may have several.
        if (keyword != QLatin1String("audio") && keyword != QLatin1String("srstring") && keyword != QLatin1String("trans")) continue;
        if (seen.contains(keyword))
            findings.warning(at(i + 1), QStringLiteral("a second %1 line for this item replaces line %2").arg(keyword).arg(seen[keyword]));
        seen[keyword] = i + 1;
    }
}

// Each opening mark needs a closing mark after it, or the tool stops reading the rules.
void checkExampleMarks(const LintLesson& lesson, Findings& findings, const ItemLine& example) {
    const QString open = lesson.value(QStringLiteral("rivetSentSearchChar1"));
    const QString close = lesson.value(QStringLiteral("rivetSentSearchChar2"));
    // Without an opening mark there is nothing to pair, and indexOf would find an empty text at
    // every position.
    if (open.isEmpty()) return;
    const QString text = example.value.trimmed();
    qsizetype from = 0;
    for (qsizetype p; (p = text.indexOf(open, from, Qt::CaseInsensitive)) >= 0;) {
        // The search starts behind the opening mark, so both marks may be the same: with "*" for
        // each, "a *b* c" pairs positions 2 and 4. An unset closing mark has to be treated as not
        // found, because indexOf would find an empty text at once.
        const qsizetype q = close.isEmpty() ? -1 : text.indexOf(close, p + open.size(), Qt::CaseInsensitive);
        if (q < 0) {
            findings.error(at(example.line), QStringLiteral("the mark '%1' has no closing '%2' after it; the tool stops reading the rules here")
                                                 .arg(open, close));
            return;
        }
        // Going on behind the closing mark keeps it from being taken for the next opening one and
        // moves the search forward each round.
        from = q + close.size();
    }
}

void checkItem(const LintLesson& lesson, Findings& findings, const LessonItem& item, bool examplesSeenBefore, bool last) {
    const Where where = at(item.text.line);
    // An open marker hides the whole item, so the remarks on dropped text and on an empty text are
    // held back.
    if (item.markerOpen)
        findings.error(where, QStringLiteral("the culture-tip marker [CT has no closing ]; the item's text is not shown at all"));
    else if (!item.afterMarker.trimmed().isEmpty())
        findings.error(where, QStringLiteral("'%1' after the culture-tip marker is dropped; the marker must end the line").arg(item.afterMarker.trimmed()));
    if (!item.cultureTip.isEmpty() && lesson.value(QStringLiteral("rivetlist.CTsymbol")).isEmpty())
        findings.warning(where, QStringLiteral("the item has a culture tip, but rivetlist.CTsymbol is not set"));
    if (item.shown.isEmpty() && !item.markerOpen) findings.error(where, QStringLiteral("the item has no text; the learner cannot click it"));
    if (item.audio.line == 0)
        findings.error(where, QStringLiteral("the item has no audio line; clicking it plays nothing"));
    else
        lesson.checkFile(findings, at(item.audio.line), QStringLiteral("audio"), QStringLiteral("audio"), item.audio.value, FileUse::Sound);
    if (item.trans.line == 0) findings.warning(where, QStringLiteral("the item has no trans line; the translation panel stays empty"));
    // The order of the choice matters: once an earlier item had examples, the first wording
    // applies even to the last item. Being last counts only while no examples have come.
    if (item.examples.empty())
        findings.error(where, examplesSeenBefore ? QStringLiteral("the item has no example line; the example pane shows the previous item's examples")
                              : last             ? QStringLiteral("the item has no example line; the example pane stays empty")
                                                 : QStringLiteral("the item has no example line, so it joins the next item"));
    for (const ItemLine& e : item.examples) checkExampleMarks(lesson, findings, e);
}

// Adds up the room each item takes in the list: "Hello" needs 5 + 4 = 9 characters, and with a
// culture tip of ten letters 9 + 2 + 10 = 21.
void checkLength(Findings& findings, const std::vector<LessonItem>& items) {
    qint64 length = 0;
    for (const LessonItem& item : items) {
        if (item.markerOpen) continue;
        length += item.shown.size() + kItemBreaks;
        // The symbol counts as one character whatever its length.
        if (item.text.value.contains(QLatin1String("[CT"), Qt::CaseInsensitive)) length += kTipExtra + item.cultureTip.size();
        // A total of exactly 32767 still passes. The count ends at the first item beyond it, as
        // the later ones fail with it.
        if (length > kListTextLimit) {
            findings.error(at(item.text.line), QStringLiteral("the item list's text passes the limit of %1 characters here; this item and those after it fail").arg(kListTextLimit));
            return;
        }
    }
    // 0.9 of 32767 is 29490.3, so the warning starts at 29491 characters, with 3276 left.
    if (length >= kListTextLimit * kListTextWarnShare)
        findings.warning({kRules, 0}, QStringLiteral("the item list's text has %1 of at most %2 characters; %3 are left").arg(length).arg(kListTextLimit).arg(kListTextLimit - length));
}

// Two items are the same when their shown texts agree after runs of blanks are reduced to one and
// letter case is ignored. The first line number is kept, so a third copy also points at the first.
void checkDuplicates(Findings& findings, const std::vector<LessonItem>& items) {
    QHash<QString, int> first;
    for (const LessonItem& item : items) {
        const QString key = item.shown.simplified().toLower();
        // checkItem has already reported an item with no shown text.
        if (key.isEmpty()) continue;
        if (first.contains(key))
            findings.warning(at(item.text.line), QStringLiteral("the same item as line %1 ('%2')").arg(first[key]).arg(item.shown));
        else first.insert(key, item.text.line);
    }
}

}  // namespace

void checkRules(const LintLesson& lesson, Findings& findings) {
    if (!lesson.hasRules()) {
        findings.error({kRules, 0},
                       unreadableFile(QStringLiteral("rules.txt"), lesson.rulesRefused()) + QStringLiteral("; the tool reports Missing Rules"));
        return;
    }
    for (const LineProblem& p : lesson.ruleProblems()) findings.warning(at(p.line), p.reason);
    checkLines(lesson, findings);
    checkRepeats(lesson, findings);
    const std::vector<LessonItem> items = readItems(lesson);
    if (items.empty()) {
        findings.error({kRules, 0}, QStringLiteral("rules.txt has no text line, so the lesson has no items"));
        return;
    }
    // Passed to checkItem before it is updated, so it speaks of the earlier items alone.
    bool examplesSeen = false;
    for (const LessonItem& item : items) {
        // The address tells the last item, which works because the loop runs over references; a
        // copy would have another address.
        checkItem(lesson, findings, item, examplesSeen, &item == &items.back());
        examplesSeen = examplesSeen || !item.examples.empty();
    }
    checkDuplicates(findings, items);
    checkLength(findings, items);
}

}  // namespace termix::host
