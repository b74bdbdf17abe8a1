// Putting a new control where the window's control set places it.
#pragma once

#include <QWidget>
#include <algorithm>

#include "controls/control_factory.h"
#include "platform/control.h"

namespace termix::qt {

// The widget at place (pixels); a negative width or height counts as 0.
inline void placeControl(QWidget* widget, const Place& place) {
    widget->setGeometry(place.left, place.top, std::max(0, place.width), std::max(0, place.height));
}

// The control at place through its own members (for a control that may have no widget).
inline void placeControl(IControl& control, const Place& place) {
    control.setLeft(float(place.left));
    control.setTop(float(place.top));
    control.setWidth(float(place.width));
    control.setHeight(float(place.height));
}

}  // namespace termix::qt
