// A table of phrases (tab-separated UTF-8) and the rules and phrase list a lesson makes of it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "lesson_folder.h"

namespace termix::host {

struct WordRow {
    int line = 0;
    QString phrase;
    QString translation;
    QStringList examples;  // written with " | " between them in the table
    QString audio;         // file in audio/; empty: one is made
    QString cultureTip;
};

struct WordTable {
    std::vector<WordRow> rows;
    std::vector<LineProblem> errors;  // rows with an error are left out
};

// Columns: phrase, translation, examples, audio file, culture tip; blank and # lines are skipped,
// and a first row whose first cell is "phrase" is a heading.
WordTable parseWordTable(const QByteArray& bytes);

// The name of the audio file made for a phrase: stable for the same phrase, safe as a file name.
QString audioNameFor(const QString& phrase);
// The first line of rules made from a table: a comment line, which the tool skips.
const QString& generatedRulesMark();
// The rules of the lesson: one item a row; an example without marks gets the phrase marked with {…}.
QString rulesFor(const std::vector<WordRow>& rows);
// The phrase list: the phrases, then the pronunciation and comment lines kept from the old list.
QString phraseListFor(const std::vector<WordRow>& rows, const QString& oldList);

}  // namespace termix::host
