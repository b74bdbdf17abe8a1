// The lesson's dictionary.
#include "dictionary.h"

#include <QFileInfo>
#include <algorithm>

#include "text_file.h"

namespace termix::host {

namespace {
// Symbol_Other covers signs such as © but not currency or mathematical symbols, so "$5" keeps its
// dollar sign.
bool isEdge(QChar c) { return c.isPunct() || c.isSpace() || c.category() == QChar::Symbol_Other; }

QList<DictionaryEntry> readEntries(const QString& dictionaryFile) {
    QList<DictionaryEntry> entries;
    // The dictionary lies in the lesson folder itself.
    const auto text =
        readTextLines(QFileInfo(dictionaryFile).absolutePath(), dictionaryFile, files::FileKind::Dictionary);
    if (!text) return entries;
    for (const QString& line : text->lines) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        // Skips lines without a tab and lines that begin with one. Later tabs stay in the entry,
        // since the split is at the first.
        if (tab <= 0) continue;
        entries.append({line.left(tab).trimmed(), line.mid(tab + 1)});
    }
    return entries;
}
}  // namespace

QString dictionaryKey(const QString& text) {
    qsizetype from = 0, to = text.size();
    while (from < to && isEdge(text[from])) ++from;
    while (to > from && isEdge(text[to - 1])) --to;
    // Text made up only of edge characters leaves from equal to to, which gives an empty key.
    return text.mid(from, to - from).toCaseFolded();
}

bool isUnspacedScript(const QString& text) {
    // Works on whole code points, because rarer Han characters take two UTF-16 units and neither
    // half has a script of its own.
    for (const uint c : text.toUcs4()) {
        switch (QChar::script(c)) {
        case QChar::Script_Han: case QChar::Script_Hiragana: case QChar::Script_Katakana: case QChar::Script_Thai:
        case QChar::Script_Lao: case QChar::Script_Khmer: case QChar::Script_Myanmar:
            return true;
        default:
            break;
        }
    }
    return false;
}

QList<DictionaryEntry> lookUp(const QString& dictionaryFile, const QString& clicked) {
    const QString key = dictionaryKey(clicked);
    // An empty key would otherwise equal the key of an entry whose word is only punctuation.
    if (key.isEmpty()) return {};
    const QList<DictionaryEntry> entries = readEntries(dictionaryFile);
    QList<DictionaryEntry> found;
    if (!isUnspacedScript(key)) {
        // When a word is listed twice, the first entry in the file wins.
        for (const DictionaryEntry& e : entries)
            if (dictionaryKey(e.word) == key) return {e};
        return {};
    }
    for (const DictionaryEntry& e : entries) {
        const QString word = dictionaryKey(e.word);
        // A string contains the empty string, so without the first test a punctuation-only word
        // would match every phrase.
        if (!word.isEmpty() && key.contains(word)) found.append(e);
    }
    // The stable sort keeps words of equal length in file order.
    std::stable_sort(found.begin(), found.end(), [](const DictionaryEntry& a, const DictionaryEntry& b) {
        return dictionaryKey(a.word).size() > dictionaryKey(b.word).size();
    });
    return found;
}

std::optional<QString> lookUpWord(const QString& dictionaryFile, const QString& word) {
    const QList<DictionaryEntry> found = lookUp(dictionaryFile, word);
    if (found.isEmpty()) return std::nullopt;
    // For a phrase in an unspaced script, the front is the longest word found in it.
    return found.front().entry;
}

}  // namespace termix::host
