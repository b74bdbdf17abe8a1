// Writes the trace: one JSON object a line, flushed as it happens, to a file.
#pragma once

#include <QFile>
#include <QString>

#include "trace_json.h"

namespace termix::host {

class TraceWriter {
public:
    // Opens (truncates) the file; "-" writes to standard output. isOpen() tells whether it worked.
    explicit TraceWriter(const QString& path);
    bool isOpen() const { return m_file.isOpen(); }
    QString errorString() const { return m_file.errorString(); }
    void write(const Json& object);

private:
    QFile m_file;
};

}  // namespace termix::host
