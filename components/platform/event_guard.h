// The one guard for control event handlers at a component's dispatch point: what a handler throws
// is logged with the component's and the event's names and goes no further (no exception crosses
// a component's edge or Qt's event loop).
#pragma once

#include <QtGlobal>
#include <exception>
#include <utility>

namespace termix::qt {

// Runs body; logs and swallows whatever it throws.
template <typename Body>
void guardHandler(const char* component, const char* event, Body&& body) noexcept {
    try {
        body();
    } catch (const std::exception& e) {
        qWarning("%s: the %s handler failed: %s", component, event, e.what());
    } catch (...) {
        qWarning("%s: the %s handler failed", component, event);
    }
}

// Runs handler(args...) through the guard when it is bound. A copy runs, so that the handler may
// rebind the component's events while it runs.
template <typename Handler, typename... Args>
void deliver(const char* component, const char* event, const Handler& handler, Args&&... args) {
    if (!handler) return;
    const Handler call = handler;
    guardHandler(component, event, [&] { call(std::forward<Args>(args)...); });
}

}  // namespace termix::qt
