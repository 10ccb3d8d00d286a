// One thread of the engine's own that runs jobs in the order given, off the main thread, so slow work on
// outside data (decoding a picture) never stalls a frame. A job touches only what it was handed and
// reports through state it shares with its submitter; it must not call into the host or write the log.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class BackgroundWorker {
public:
    BackgroundWorker() = default;
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;
    // Waits for the job that is running; jobs not started yet are dropped.
    ~BackgroundWorker();

    // The thread starts with the first job, so an engine that never needs one never has one.
    void submit(std::function<void()> job);

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace engine
