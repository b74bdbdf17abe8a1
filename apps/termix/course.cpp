// A course: a folder of lesson folders.
#include "course.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace termix::host {

QStringList courseLessons(const QString& lessonPath) {
    const QFileInfo lesson(lessonPath);
    QDir course = lesson.absoluteDir();
    QStringList lessons;
    for (const QFileInfo& entry : course.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir d(entry.absoluteFilePath());
        if (d.exists(QStringLiteral("settings.txt")) || d.exists(QStringLiteral("rules.txt")))
            lessons.append(QDir::cleanPath(entry.absoluteFilePath()));
    }
    QCollator collator;
    collator.setNumericMode(true);
    std::sort(lessons.begin(), lessons.end(), [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return lessons;
}

QString neighbourLesson(const QString& lessonPath, int step) {
    const QStringList lessons = courseLessons(lessonPath);
    const qsizetype at = lessons.indexOf(QDir::cleanPath(QFileInfo(lessonPath).absoluteFilePath()));
    if (at < 0 || step == 0) return {};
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
