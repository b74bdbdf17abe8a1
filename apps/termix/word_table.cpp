// A table of phrases and the rules and phrase list a lesson makes of it.
#include "word_table.h"

#include <QCryptographicHash>
#include <QSet>

#include "text_file.h"

namespace termix::host {

namespace {
// Turns a tab-separated phrase table into a lesson's rules and phrase list. parseWordTable puts
// each data line either into rows or, at its first failed check, into errors with its line number.
// rulesFor and phraseListFor then write their texts from the rows without checking them again, so
// they rely on the parser's checks.
constexpr int kSlugLength = 24;

// value() gives an empty string for a missing column, so a row may stop after any cell.
QString cell(const QStringList& cells, int i) { return cells.value(i).trimmed(); }

// Marks the phrase in an example that has no marks of its own, so the pane shows it.
QString marked(const QString& example, const QString& phrase) {
    if (example.contains(QLatin1Char('{')) || example.contains(QLatin1Char('}'))) return example;
    // Only the first match is marked, and the example keeps its own case: phrase "good morning"
    // turns "Good morning, Ann" into "{Good morning}, Ann".
    const qsizetype at = example.indexOf(phrase, 0, Qt::CaseInsensitive);
    if (at < 0) return example;
    return example.left(at) + QLatin1Char('{') + example.mid(at, phrase.size()) + QLatin1Char('}') + example.mid(at + phrase.size());
}

// The marks must pair up, or the tool stops reading the rules at that example.
bool marksPair(const QString& example) {
    int depth = 0;
    for (QChar c : example) {
        if (c == QLatin1Char('{')) {
            // Marks cannot nest: "{a {b}" is refused here, while "{a} b}" passes.
            if (depth) return false;
            depth = 1;
        } else if (c == QLatin1Char('}')) {
            if (!depth) continue;  // a closing mark alone is plain text to the tool
            depth = 0;
        }
    }
    return depth == 0;
}
}  // namespace

WordTable parseWordTable(const QByteArray& bytes) {
    WordTable table;
    const TextLines text = splitTextLines(bytes);
    QSet<QString> seen;
    bool first = true;
    for (int i = 0; i < text.lines.size(); ++i) {
        const int line = i + 1;
        const QString& raw = text.lines[i];
        if (raw.trimmed().isEmpty() || raw.trimmed().startsWith(QLatin1Char('#'))) continue;
        const QStringList cells = raw.split(QLatin1Char('\t'));
        if (first && cell(cells, 0).compare(QLatin1String("phrase"), Qt::CaseInsensitive) == 0) {
            first = false;
            continue;
        }
        // Only the first line that is neither blank nor a comment can be the heading; a later row
        // whose phrase is "phrase" is data.
        first = false;
        auto fail = [&](const QString& why) { table.errors.push_back({line, why}); };
        if (text.badLines.contains(line)) { fail(QStringLiteral("not UTF-8")); continue; }
        WordRow row{line, cell(cells, 0), cell(cells, 1), {}, cell(cells, 3), cell(cells, 4)};
        for (const QString& e : cell(cells, 2).split(QLatin1Char('|'), Qt::SkipEmptyParts))
            if (!e.trimmed().isEmpty()) row.examples << marked(e.trimmed(), row.phrase);
        if (row.phrase.isEmpty()) { fail(QStringLiteral("the phrase (first column) is empty")); continue; }
        // rulesFor writes the tip as [CT…] straight after the phrase on the same line, so a phrase
        // holding that opening could not be told from a tip.
        if (row.phrase.contains(QLatin1String("[CT"), Qt::CaseInsensitive)) { fail(QStringLiteral("the phrase holds [CT; put a culture tip in the fifth column")); continue; }
        // The first ] would end the tip early in the rules.
        if (row.cultureTip.contains(QLatin1Char(']'))) { fail(QStringLiteral("the culture tip must not hold ]")); continue; }
        if (!row.audio.isEmpty() && !isSafeFileComponent(row.audio)) { fail(QStringLiteral("the audio file '%1' must be a plain file name").arg(row.audio)); continue; }
        bool paired = true;
        for (const QString& e : row.examples) paired = paired && marksPair(e);
        if (!paired) { fail(QStringLiteral("an example has a { without its }")); continue; }
        // Phrases are compared without case, so "Hello" and "hello" clash. Only accepted rows
        // enter the set, so a rejected row does not block a correct one further down.
        if (seen.contains(row.phrase.toLower())) { fail(QStringLiteral("the phrase '%1' is in the table twice").arg(row.phrase)); continue; }
        seen.insert(row.phrase.toLower());
        // Without an example of its own, a row gets the marked phrase as its only one.
        if (row.examples.isEmpty()) row.examples << QLatin1Char('{') + row.phrase + QLatin1Char('}');
        table.rows.push_back(row);
    }
    return table;
}

// Builds a readable part from ASCII letters and digits, with each run of other characters becoming
// one hyphen, then adds a hash. "Good morning!" gives "good-morning-", loses the trailing hyphen,
// and ends as "good-morning-" plus eight hex digits and ".wav".
QString audioNameFor(const QString& phrase) {
    QString slug;
    for (QChar c : phrase.toLower()) {
        if (slug.size() >= kSlugLength) break;
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) slug += c;
        else if (!slug.isEmpty() && !slug.endsWith(QLatin1Char('-'))) slug += QLatin1Char('-');
    }
    if (slug.endsWith(QLatin1Char('-'))) slug.chop(1);
    // The hash covers the phrase as written, so "Hi!" and "Hi?", which share the slug "hi", still
    // get different names. Changing the slug or the hash renames the files expected for existing
    // lessons.
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(phrase.toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
    // A phrase without ASCII letters or digits leaves the slug empty, and the hash alone tells
    // such names apart.
    return (slug.isEmpty() ? QStringLiteral("phrase") : slug) + QLatin1Char('-') + hash + QStringLiteral(".wav");
}

const QString& generatedRulesMark() {
    static const QString mark = QStringLiteral("# Made by termix new from a table of phrases");
    return mark;
}

QString rulesFor(const std::vector<WordRow>& rows) {
    // More text follows the mark on this line, so generated rules are recognised by how they
    // start, not by comparing the whole line.
    QString out = generatedRulesMark() + QStringLiteral(": change the table and run termix new again.\n");
    for (const WordRow& r : rows) {
        out += QStringLiteral("text ") + r.phrase;
        if (!r.cultureTip.isEmpty()) out += QStringLiteral("[CT") + r.cultureTip + QLatin1Char(']');
        out += QLatin1Char('\n');
        // A row without an audio file points to the name audioNameFor gives, so whatever makes
        // that file must use the same function.
        out += QStringLiteral("audio ") + (r.audio.isEmpty() ? audioNameFor(r.phrase) : r.audio) + QLatin1Char('\n');
        out += QStringLiteral("srstring ") + r.phrase + QLatin1Char('\n');
        if (!r.translation.isEmpty()) out += QStringLiteral("trans ") + r.translation + QLatin1Char('\n');
        for (const QString& e : r.examples) out += QStringLiteral("example ") + e + QLatin1Char('\n');
    }
    return out;
}

QString phraseListFor(const std::vector<WordRow>& rows, const QString& oldList) {
    QString out = QStringLiteral("# The phrases of the lesson, one a line; pronunciations (word = PHONES) after them.\n");
    for (const WordRow& r : rows) out += r.phrase + QLatin1Char('\n');
    bool headerSkipped = false;
    for (const QString& line : oldList.split(QLatin1Char('\n'))) {
        const QString t = line.trimmed();
        // The new header is already written, so the old one is dropped; otherwise each run would
        // add another.
        if (!headerSkipped && t.startsWith(QLatin1String("# The phrases of the lesson"))) { headerSkipped = true; continue; }
        // Old phrases are dropped because the rows replace them: "hello = HH AH L OW" is kept, a
        // bare "hello" is not.
        if (t.contains(QLatin1Char('=')) || (t.startsWith(QLatin1Char('#')))) out += t + QLatin1Char('\n');
    }
    return out;
}

}  // namespace termix::host
