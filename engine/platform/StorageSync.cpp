/*
 * Two flags keep the syncs in single file: a request during a run only leaves a mark, and the end
 * of that run turns the mark into one start.
 */
#include "engine/platform/StorageSync.h"

#include "engine/core/Log.h"

namespace engine {

void StorageSync::request() {
    if (running_) {
        queued_ = true;
        return;
    }
    startOne();
}

void StorageSync::startOne() {
    // All state is set before start_ runs, because finished() may be called from inside it and
    // drops a report unless running_ is true.
    queued_ = false;
    running_ = true;
    ++started_;
    start_();
}

void StorageSync::finished(bool saved, std::string_view reason) {
    if (!running_) return;
    running_ = false;
    if (saved && !saving_) Log::info("browser storage: progress is saved again");
    if (!saved) {
        const std::string why = reason.empty() ? std::string("no reason given") : std::string(reason);
        if (saving_) Log::error("browser storage: progress could not be saved (" + why + ")");
        if (!failureTold_) {
            failureTold_ = true;
            firstFailure_ = why;
        }
    }
    saving_ = saved;
    // A commit made while the storage was written may not be in what it wrote.
    if (queued_) startOne();
}

std::optional<std::string> StorageSync::takeFirstFailure() {
    std::optional<std::string> failure = std::move(firstFailure_);
    // A moved-from optional still holds a value, so without this the next call would hand out a
    // hollow reason.
    firstFailure_.reset();
    return failure;
}

} // namespace engine
