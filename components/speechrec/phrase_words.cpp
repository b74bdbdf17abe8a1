// Folding phrases into dictionary words.
#include "phrase_words.h"

namespace termix::speechrec {
namespace {

// Reduces text to lower-case dictionary words. phraseWords() cuts a phrase wherever a character is
// neither part of a word nor an apostrophe, and foldWord() cleans each piece.
bool isApostrophe(QChar c) { return c == u'\'' || c == u'\u2019'; }
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c.isMark(); }

}  // namespace

std::string foldWord(const QString& word) {
    QString w = word.toLower();
    // Trimming both ends first strips quotation marks but keeps inner apostrophes: 'Don’t' in
    // single quotes becomes don't.
    qsizetype begin = 0, end = w.size();
    while (begin < end && !isWordChar(w[begin])) ++begin;
    while (end > begin && !isWordChar(w[end - 1])) --end;
    QString out;
    for (qsizetype i = begin; i < end; ++i) {
        if (isWordChar(w[i])) out += w[i];
        else if (isApostrophe(w[i])) out += u'\'';
    }
    return out.toStdString();
}

std::vector<std::string> phraseWords(const QString& phrase) {
    std::vector<std::string> words;
    QString current;
    auto flush = [&] {
        if (auto w = foldWord(current); !w.empty()) words.push_back(w);
        current.clear();
    };
    for (QChar c : phrase) {
        if (isWordChar(c) || isApostrophe(c)) current += c;
        else flush();
    }
    // The last word has no separator after it to trigger this.
    flush();
    return words;
}

}  // namespace termix::speechrec
