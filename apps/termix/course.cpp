// A course: a folder of lesson folders.
#include "course.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace termix::host {

namespace {
// Natural order: runs of digits compare by value, so "lesson2" comes before "lesson10".
bool naturalLess(const QString& a, const QString& b) {
    // The cursors i and j move separately, because equal numbers may take a different count of
    // digits in each name, as "02" and "2" do.
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype ei = i, ej = j;
            while (ei < a.size() && a[ei].isDigit()) ++ei;
            while (ej < b.size() && b[ej].isDigit()) ++ej;
            const QString na = a.mid(i, ei - i), nb = b.mid(j, ej - j);
            // With leading zeros gone, the longer run is the larger number and runs of equal
            // length compare digit by digit. No integer is built, so a very long run cannot
            // overflow: "010" against "9" becomes "10" against "9", and two digits beat one.
            const QString ta = QString(na).remove(QRegularExpression(QStringLiteral("^0+")));
            const QString tb = QString(nb).remove(QRegularExpression(QStringLiteral("^0+")));
            if (ta.size() != tb.size()) return ta.size() < tb.size();
            if (ta != tb) return ta < tb;
            i = ei;
            j = ej;
        } else {
            const int c = QString::compare(a.mid(i, 1), b.mid(j, 1), Qt::CaseInsensitive);
            if (c != 0) return c < 0;
            ++i;
            ++j;
        }
    }
    // One name ran out first, so the one with less left sorts first: "lesson" before "lesson2".
    // Names that match to the end give false, as std::sort requires of equivalent items.
    return a.size() - i < b.size() - j;
}
}  // namespace

QStringList courseLessons(const QString& lessonPath) {
    const QFileInfo lesson(lessonPath);
    QDir course = lesson.absoluteDir();
    QStringList lessons;
    for (const QFileInfo& entry : course.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir d(entry.absoluteFilePath());
        if (d.exists(QStringLiteral("settings.txt")) || d.exists(QStringLiteral("rules.txt")))
            lessons.append(QDir::cleanPath(entry.absoluteFilePath()));
    }
    std::sort(lessons.begin(), lessons.end(), naturalLess);
    return lessons;
}

QString neighbourLesson(const QString& lessonPath, int step) {
    const QStringList lessons = courseLessons(lessonPath);
    // The path is made absolute and cleaned just as courseLessons does, since indexOf needs
    // identical text. It is -1 when the folder holds neither marker file.
    const qsizetype at = lessons.indexOf(QDir::cleanPath(QFileInfo(lessonPath).absoluteFilePath()));
    if (at < 0 || step == 0) return {};
    // The ends do not wrap: from the first of three lessons, -1 gives index -1 and so an empty
    // string.
    const qsizetype to = at + step;
    return to >= 0 && to < lessons.size() ? lessons[to] : QString();
}

int navigationStep(const QString& buttonName) {
    const QString n = buttonName.trimmed().toLower();
    if (n == QLatin1String("next")) return 1;
    if (n == QLatin1String("previous") || n == QLatin1String("prev")) return -1;
    return 0;
}

}  // namespace termix::host
