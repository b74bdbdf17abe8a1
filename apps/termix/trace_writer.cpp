// Writes the trace.
#include "trace_writer.h"

#include <cstdio>

namespace termix::host {

// Writes each object as one line and flushes it at once, so earlier lines survive a crash; when
// the output could not be opened, write() does nothing.
TraceWriter::TraceWriter(const QString& path) {
    if (path == QLatin1String("-")) {
        m_file.open(stdout, QIODevice::WriteOnly);
    } else {
        m_file.setFileName(path);
        m_file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    }
}

void TraceWriter::write(const Json& object) {
    if (!m_file.isOpen()) return;
    const std::string line = jsonLine(object) + "\n";
    m_file.write(line.data(), static_cast<qint64>(line.size()));
    m_file.flush();
}

}  // namespace termix::host
