// What the lesson checker found.
#include "lint/findings.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace termix::host {

// Findings gather in one list in the order they are reported. Sorting works on a copy and the
// counts are worked out afresh on each call, so neither disturbs that order, and a repeated report
// is kept twice. The free functions below turn one finding into a text or JSON line, and the
// counts into a closing summary.
void Findings::add(const Where& where, Severity severity, const QString& message) {
    m_findings.push_back({where, severity, message});
}

std::vector<Finding> Findings::sorted() const {
    std::vector<Finding> out = m_findings;
    std::stable_sort(out.begin(), out.end(), [](const Finding& a, const Finding& b) {
        if (a.where.file != b.where.file) return a.where.file < b.where.file;
        return a.where.line < b.where.line;
    });
    return out;
}

int Findings::errors() const {
    return int(std::count_if(m_findings.begin(), m_findings.end(),
                             [](const Finding& f) { return f.severity == Severity::Error; }));
}

// Relies on Severity having two values; a third would be counted as a warning.
int Findings::warnings() const { return int(m_findings.size()) - errors(); }

bool Findings::hasErrorAt(const Where& where) const {
    return std::any_of(m_findings.begin(), m_findings.end(), [&](const Finding& f) {
        return f.severity == Severity::Error && f.where.file == where.file && f.where.line == where.line;
    });
}

namespace {
QString severityName(Severity s) { return s == Severity::Error ? QStringLiteral("error") : QStringLiteral("warning"); }
QString plural(int n, const char* word) { return QStringLiteral("%1 %2%3").arg(n).arg(QLatin1String(word), n == 1 ? "" : "s"); }
}  // namespace

QString findingText(const Finding& f) {
    const QString place = f.where.line > 0 ? QStringLiteral("%1:%2").arg(f.where.file).arg(f.where.line) : f.where.file;
    // All three texts go into one arg call, so a message that contains "%1" itself is not taken
    // for a placeholder.
    return QStringLiteral("%1: %2: %3").arg(place, severityName(f.severity), f.message);
}

QString findingJson(const Finding& f) {
    QJsonObject o;
    o[QStringLiteral("file")] = f.where.file;
    o[QStringLiteral("line")] = f.where.line;
    o[QStringLiteral("severity")] = severityName(f.severity);
    o[QStringLiteral("message")] = f.message;
    // The compact form has no line breaks, which keeps one finding on one line.
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

QString findingSummary(const Findings& findings) {
    if (findings.all().empty()) return QStringLiteral("no problems found");
    return plural(findings.errors(), "error") + QStringLiteral(", ") + plural(findings.warnings(), "warning");
}

}  // namespace termix::host
