// Phrase-list files: one phrase a line, # comments, "word = PH ON ES" pronunciations.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace termix::speechrec {

class Engine;

struct Pronunciation {
    std::string word;    // folded
    std::string phones;  // upper-case phones separated by one space
    int line = 0;
};

struct PhraseList {
    std::vector<QString> phrases;  // as written, trimmed
    std::vector<int> phraseLines;
    std::vector<Pronunciation> pronunciations;
};

struct PhraseListError {
    int line = 0;  // 0: the file as a whole
    QString message;
};

// Syntax only. Either the list or the first error.
struct PhraseListParse {
    std::optional<PhraseList> list;
    PhraseListError error;
};
PhraseListParse parsePhraseList(const QByteArray& bytes);

// Reads, parses and checks the list against the engine (phones exist, every word of every
// phrase is pronounceable), then adds its pronunciations to the engine's dictionary. Logs the
// reason (file and line) and returns nullopt on any failure. Takes the engine's lock.
std::optional<PhraseList> loadPhraseList(const QString& path, Engine& engine);
// The same for a list already read from path.
std::optional<PhraseList> checkPhraseList(const QString& path, const QByteArray& bytes, Engine& engine);

}  // namespace termix::speechrec
