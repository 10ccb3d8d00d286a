// Keeps a browser's stored copy of the saved progress up to date: after every commit of the preferences
// store one sync of the data folder into the browser's storage is asked for. One sync runs at a time; what
// is asked while one runs is folded into a single sync after it, so the last commit always reaches the
// storage and no sync ever overlaps another. The first failure is handed out once (the game says on screen
// that progress is not being saved); a later success is logged, and a later failure is only logged.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class StorageSync {
public:
    // Begins one sync; whoever runs it calls finished() when it ends, possibly before start returns.
    using Start = std::function<void()>;

    explicit StorageSync(Start start) : start_(std::move(start)) {}

    // After a commit: a sync starts now, or once the running one has ended.
    void request();
    // The running sync ended; `reason` says why it failed when it did.
    void finished(bool saved, std::string_view reason = {});

    bool running() const { return running_; }
    // A sync waits for the running one.
    bool queued() const { return queued_; }
    int started() const { return started_; }
    // False from a failed sync until one succeeds again.
    bool saving() const { return saving_; }
    // The first failure's reason, once; empty afterwards and until a sync fails.
    std::optional<std::string> takeFirstFailure();

private:
    void startOne();

    Start start_;
    bool running_ = false;
    bool queued_ = false;
    bool saving_ = true;
    bool failureTold_ = false;
    std::optional<std::string> firstFailure_;
    int started_ = 0;
};

} // namespace engine
