// The lesson's dictionary: dictionary.tsv, one "word TAB entry" a line, looked up without regard to case.
#pragma once

#include <QString>
#include <optional>

namespace termix::host {

// The entry for word; nullopt when the file or the word is not there.
std::optional<QString> lookUpWord(const QString& dictionaryFile, const QString& word);

}  // namespace termix::host
