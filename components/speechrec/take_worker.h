// The thread that runs takes: voice detection, decoding and writing the kept file, off the UI thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "take.h"

namespace termix::speechrec {

class TakeWorker {
public:
    // Called on the worker thread for every event of the take, in order.
    using Sink = std::function<void(const TakeEvent& event, Take& take)>;
    TakeWorker();
    // Abandons the running take and joins the thread.
    ~TakeWorker();
    TakeWorker(const TakeWorker&) = delete;
    TakeWorker& operator=(const TakeWorker&) = delete;

    // Replaces any running take.
    void start(uint64_t takeId, std::unique_ptr<Take> take, Sink sink);
    // takenIn, when set, runs on the worker thread once the samples are taken in or dropped.
    void feed(uint64_t takeId, const int16_t* samples, size_t count, std::function<void()> takenIn = {});
    // The take ends without further events (its decoder is released).
    void abandon(uint64_t takeId);

private:
    struct Command {
        enum class Kind { Start, Samples, Abandon } kind;
        uint64_t takeId = 0;
        std::unique_ptr<Take> take;
        std::vector<int16_t> samples;
        Sink sink;
        std::function<void()> takenIn;
    };
    void push(Command command);
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Command> m_commands;
    bool m_quit = false;
    std::thread m_thread;
};

}  // namespace termix::speechrec
