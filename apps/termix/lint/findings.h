// What the lesson checker found: one finding a line, as text or as JSON Lines.
#pragma once

#include <QString>
#include <vector>

namespace termix::host {

enum class Severity { Warning, Error };

// A place in the lesson: a file relative to the lesson folder and a 1-based line (0: the whole file).
struct Where {
    QString file;
    int line = 0;
};

struct Finding {
    Where where;
    Severity severity = Severity::Error;
    QString message;
};

class Findings {
public:
    void error(const Where& where, const QString& message) { add(where, Severity::Error, message); }
    void warning(const Where& where, const QString& message) { add(where, Severity::Warning, message); }
    void add(const Where& where, Severity severity, const QString& message);

    // In the order found; sorted() by file and line, the order found kept within a line.
    const std::vector<Finding>& all() const { return m_findings; }
    std::vector<Finding> sorted() const;
    int errors() const;
    int warnings() const;
    // True when an error is already recorded at exactly that place.
    bool hasErrorAt(const Where& where) const;

private:
    std::vector<Finding> m_findings;
};

// "FILE:LINE: error: message" ("FILE: ..." for a whole file).
QString findingText(const Finding& finding);
// One JSON object: {"file":…, "line":…, "severity":"error"|"warning", "message":…}.
QString findingJson(const Finding& finding);
// "2 errors, 1 warning" or "no problems found".
QString findingSummary(const Findings& findings);

}  // namespace termix::host
