// Queued delivery through a context object living on the UI thread.
#include "event_dispatcher.h"

#include <QThread>

#include "platform/event_guard.h"

namespace termix::speechrec {

// An event is stamped with the generation current when it is posted and runs on the context
// object's thread only if that number still stands when its turn comes, so raising the counter
// drops everything queued before.
EventDispatcher::EventDispatcher(QObject* owner) : m_context(std::make_unique<QObject>()) {
    if (owner) m_context->moveToThread(owner->thread());
}

EventDispatcher::~EventDispatcher() { invalidate(); }

void EventDispatcher::invalidate() { ++*m_generation; }

void EventDispatcher::post(const char* name, std::function<void()> event) {
    postIfCurrent(m_generation->load(), name, std::move(event));
}

void EventDispatcher::postIfCurrent(unsigned generation, const char* name, std::function<void()> event) {
    // The lambda shares ownership of the counter, so its check needs nothing from the dispatcher.
    QMetaObject::invokeMethod(
        m_context.get(),
        [counter = m_generation, generation, name, event = std::move(event)] {
            if (counter->load() != generation) return;
            qt::guardHandler("speech recogniser", name, event);
        },
        Qt::QueuedConnection);
}

}  // namespace termix::speechrec
