// Calls a bound event handler; what the handler throws is logged here and goes no further.
#pragma once

#include <QtGlobal>
#include <exception>
#include <functional>

namespace termix::qt {

template <typename... Handler, typename... Args>
void deliver(const char* event, const std::function<void(Handler...)>& handler, Args... args) {
    if (!handler) return;
    const auto call = handler;  // the handler may rebind the events while it runs
    try {
        call(args...);
    } catch (const std::exception& e) {
        qWarning("RivetText: the %s handler failed: %s", event, e.what());
    } catch (...) {
        qWarning("RivetText: the %s handler failed", event);
    }
}

}  // namespace termix::qt
