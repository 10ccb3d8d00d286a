// One thread of the engine's own that runs jobs in the order given, off the main thread, so slow work on
// outside data (decoding a picture) never stalls a frame (in a browser, which gives the page one thread,
// a job runs at once inside submit()). A job touches only what it was handed and
// reports through state it shares with its submitter; it must not call into the host or write the log.
// A job that throws does not end the game: what it threw is caught on the worker and handed, as a
// reason, to the job's `failed`, and the next job runs.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class BackgroundWorker {
public:
    // Runs on the worker thread, in place of the rest of the job, with what the job threw in words.
    using FailureHandler = std::function<void(const std::string& reason)>;

    BackgroundWorker() = default;
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;
    // Waits for the job that is running; jobs not started yet are dropped.
    ~BackgroundWorker();

    // The thread starts with the first job, so an engine that never needs one never has one.
    void submit(std::function<void()> job, FailureHandler failed = {});

private:
    struct Job {
        std::function<void()> work;
        FailureHandler failed;
    };
    void run();
    static void runGuarded(Job& job);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace engine
