// The lesson's dictionary: dictionary.tsv, one "word TAB entry" a line, looked up by the text the
// learner clicked, with its punctuation and letter case set aside.
#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace termix::host {

struct DictionaryEntry {
    QString word;   // as the dictionary writes it
    QString entry;
    friend bool operator==(const DictionaryEntry&, const DictionaryEntry&) = default;
};

// The text as the dictionary is searched by: blanks and punctuation of any script stripped from
// both ends ("you." -> "you", "«¿Qué?»" -> "qué"), letter case folded.
QString dictionaryKey(const QString& text);
// True when the text holds a script written without spaces between words (Chinese, Japanese,
// Thai, Lao, Khmer, Burmese): a clicked link there is a whole phrase.
bool isUnspacedScript(const QString& text);
// The entries for a clicked text: the entry of its word; for a phrase of a script written without
// spaces, every entry whose word occurs in it, longest word first. Empty when the file or the
// word is not there.
QList<DictionaryEntry> lookUp(const QString& dictionaryFile, const QString& clicked);
// The entry for one word; nullopt when the file or the word is not there.
std::optional<QString> lookUpWord(const QString& dictionaryFile, const QString& word);

}  // namespace termix::host
