// Calls an event handler at a component's dispatch point: whatever it throws is logged, not passed on.
#pragma once

#include <QDebug>
#include <exception>
#include <utility>

namespace termix {

// Runs handler(args...) if it is bound; an exception from it is logged with the event's name.
template <typename Handler, typename... Args>
void guardedCall(const char* event, const Handler& handler, Args&&... args) {
    if (!handler) return;
    try {
        handler(std::forward<Args>(args)...);
    } catch (const std::exception& e) {
        qWarning("termix: the %s handler failed: %s", event, e.what());
    } catch (...) {
        qWarning("termix: the %s handler failed", event);
    }
}

}  // namespace termix
