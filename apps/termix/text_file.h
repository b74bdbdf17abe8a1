// Reading outside text files as lines: UTF-8 with replacement characters, line ends stripped.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace termix::host {

struct TextLines {
    QStringList lines;
    QList<int> badLines;  // 1-based numbers of lines that held bytes that are not UTF-8
};

// The lines of a file (LF, CRLF or CR ends); nullopt when the file is missing or unreadable.
std::optional<TextLines> readTextLines(const QString& path);
// The lines of UTF-8 bytes; invalid sequences become U+FFFD.
TextLines splitTextLines(const QByteArray& bytes);

}  // namespace termix::host
