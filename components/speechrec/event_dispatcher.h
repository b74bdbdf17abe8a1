// Delivers the control's events on the UI thread, queued and in order, and drops those queued
// before invalidate(). A handler's exception is logged at the dispatch point.
#pragma once

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>

namespace termix::speechrec {

class EventDispatcher {
public:
    // Events run on the thread of `owner` (or the calling thread when owner is null).
    explicit EventDispatcher(QObject* owner);
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Callable from any thread. `name` appears in the log when the event throws.
    void post(const char* name, std::function<void()> event);
    // Events posted before this are never delivered.
    void invalidate();
    unsigned generation() const { return m_generation->load(); }
    // Posts only if no invalidate() happened since `generation` was read.
    void postIfCurrent(unsigned generation, const char* name, std::function<void()> event);

private:
    std::unique_ptr<QObject> m_context;
    std::shared_ptr<std::atomic<unsigned>> m_generation = std::make_shared<std::atomic<unsigned>>(0);
};

}  // namespace termix::speechrec
