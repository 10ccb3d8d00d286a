#include "engine/platform/BackgroundWorker.h"

#include <exception>

namespace engine {

BackgroundWorker::~BackgroundWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void BackgroundWorker::submit(std::function<void()> job, FailureHandler failed) {
#ifdef __EMSCRIPTEN__
    // A page has one thread: the job runs at once on the caller's, and a frame waits for it.
    Job now{std::move(job), std::move(failed)};
    runGuarded(now);
#else
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({std::move(job), std::move(failed)});
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
#endif
}

void BackgroundWorker::runGuarded(Job& job) {
    // An exception leaving a thread's function ends the process, so none may.
    std::exception_ptr thrown;
    try {
        job.work();
        return;
    } catch (...) {
        thrown = std::current_exception();
    }
    try {
        std::string reason = "an exception of an unknown kind";
        try {
            std::rethrow_exception(thrown);
        } catch (const std::exception& e) {
            reason = e.what();
        } catch (...) {
        }
        if (job.failed) job.failed(reason);
    } catch (...) {
        // The report itself failed (out of memory, most likely): there is no one left to tell.
    }
}

void BackgroundWorker::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        runGuarded(job);
        // The job's captures go before the lock is taken again, so nothing it held outlives it.
        job = {};
        lock.lock();
    }
}

} // namespace engine
