// "Did you mean …?": the known name closest to a misspelt one.
#pragma once

#include <QString>
#include <QStringList>

namespace termix::host {

// The candidate nearest to word (letter case ignored; a swap of two neighbours counts as one
// edit), when it is close enough to be a slip of the keyboard; empty otherwise or when word is itself one.
QString nearMiss(const QString& word, const QStringList& candidates);
// " (did you mean 'X'?)" for a near miss, or an empty text.
QString didYouMean(const QString& word, const QStringList& candidates);

}  // namespace termix::host
