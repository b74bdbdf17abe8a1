// Keeps a headless run's windows from painting.
#include "unpainted.h"

#include <QCoreApplication>
#include <QEvent>

namespace termix::host {

// Swallows update requests and paint events aimed at widgets and lets all others through; the
// application object must exist before this one and outlive it.
Unpainted::Unpainted() { QCoreApplication::instance()->installEventFilter(this); }

Unpainted::~Unpainted() { QCoreApplication::instance()->removeEventFilter(this); }

bool Unpainted::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::UpdateRequest || event->type() == QEvent::Paint) return watched->isWidgetType();
    return QObject::eventFilter(watched, event);
}

}  // namespace termix::host
