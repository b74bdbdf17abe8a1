// A command queue drained by one thread per control.
#include "take_worker.h"

namespace termix::speechrec {

// Runs takes one at a time on a single thread that drains a command queue. Callers only append
// under the mutex; the current take, its id and its sink are locals of run() and need no lock.
// Samples and abandons whose id is not the current one have no effect on the take. The thread is
// the last member declared, so the queue and mutex exist before run() starts.
TakeWorker::TakeWorker() : m_thread([this] { run(); }) {}

TakeWorker::~TakeWorker() {
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_one();
    // After the join no other thread drains the queue, so the leftovers are read without the lock.
    m_thread.join();
    for (Command& left : m_commands)  // dropped: their senders stop waiting for them
        if (left.takenIn) left.takenIn();
}

void TakeWorker::push(Command command) {
    {
        std::lock_guard lock(m_mutex);
        m_commands.push_back(std::move(command));
    }
    m_wake.notify_one();
}

void TakeWorker::start(uint64_t takeId, std::unique_ptr<Take> take, Sink sink) {
    push({Command::Kind::Start, takeId, std::move(take), {}, std::move(sink), {}});
}

void TakeWorker::feed(uint64_t takeId, const int16_t* samples, size_t count, std::function<void()> takenIn) {
    // The samples are copied, so the caller may reuse its buffer at once.
    push({Command::Kind::Samples, takeId, nullptr, std::vector<int16_t>(samples, samples + count), {},
          std::move(takenIn)});
}

void TakeWorker::abandon(uint64_t takeId) { push({Command::Kind::Abandon, takeId, nullptr, {}, {}, {}}); }

void TakeWorker::run() {
    uint64_t currentId = 0;
    std::unique_ptr<Take> current;
    Sink sink;
    for (;;) {
        Command command;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_quit || !m_commands.empty(); });
            if (m_quit) break;
            // Taken out under the lock but carried out after its release, so callers can queue
            // audio while a take decodes.
            command = std::move(m_commands.front());
            m_commands.pop_front();
        }
        switch (command.kind) {
        case Command::Kind::Start:
            current = std::move(command.take);
            currentId = command.takeId;
            sink = std::move(command.sink);
            break;
        case Command::Kind::Abandon:
            if (command.takeId == currentId) current.reset();
            break;
        case Command::Kind::Samples:
            if (current && command.takeId == currentId) {
                for (const TakeEvent& event : current->feed(command.samples.data(), command.samples.size()))
                    sink(event, *current);
                // Released only after the sink has had every event, since the sink reads the take.
                if (current->finished()) current.reset();
            }
            if (command.takenIn) command.takenIn();
            break;
        }
    }
}

}  // namespace termix::speechrec
