// Placing a tool window inside a multiple-document area as a frameless sub-window, and back out.
#pragma once

#include <QWidget>

namespace termix::qt {

// The sub-window that holds widget in an MDI area; null when it is not embedded.
QWidget* subWindowOf(const QWidget* widget);
// Makes widget a sub-window of area (a QMdiArea), keeping its visibility and client size.
void embedInMdiArea(QWidget* widget, QWidget* area);
// Makes widget a child of parent (null: a top-level window), out of any sub-window.
void placeUnder(QWidget* widget, QWidget* parent);
// The widget whose geometry is the window's outer geometry: its sub-window when embedded.
QWidget* outerWidget(QWidget* widget);

}  // namespace termix::qt
