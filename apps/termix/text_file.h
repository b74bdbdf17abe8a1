// Reading outside text files as lines: UTF-8 with replacement characters, line ends stripped.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "files/file_limits.h"
#include "files/lesson_file.h"

namespace termix::host {

struct TextLines {
    QStringList lines;
    QList<int> badLines;  // 1-based numbers of lines that held bytes that are not UTF-8
};

// The lines of a file inside root (LF, CRLF or CR ends), read through the lesson-file opener;
// nullopt when the file is missing, outside root, not a regular file or over the kind's limit
// (the reason in *why).
std::optional<TextLines> readTextLines(const QString& root, const QString& path,
                                       files::FileKind kind = files::FileKind::Text, QString* why = nullptr);
// The same for a text file that must lie inside the folder that holds it (links resolved).
std::optional<TextLines> readTextLines(const QString& path);
// A line cut to the length a report quotes, with a note of how much was left out.
QString quotedLine(const QString& line, int limit = files::kMaxQuotedChars);
// The lines of UTF-8 bytes; invalid sequences become U+FFFD.
TextLines splitTextLines(const QByteArray& bytes);

}  // namespace termix::host
