// A course is a folder of lesson folders; the learner moves between them in name order.
#pragma once

#include <QString>
#include <QStringList>

namespace termix::host {

// The lesson folders beside lessonPath (each holding settings.txt or rules.txt), in natural name order.
QStringList courseLessons(const QString& lessonPath);
// The lesson step places away (+1 next, -1 previous); "" when there is none.
QString neighbourLesson(const QString& lessonPath, int step);
// The step of a navigation button name: "Next" +1, "Previous"/"Prev" -1 (any letter case), else 0.
int navigationStep(const QString& buttonName);

}  // namespace termix::host
