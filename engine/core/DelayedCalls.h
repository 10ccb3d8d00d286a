// Calls scheduled by behaviours for a later moment of game time (`invokeAfter`).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Behaviour;
class Time;

class DelayedCalls {
public:
    explicit DelayedCalls(const Time& time) : time_(time) {}

    std::uint64_t schedule(Behaviour& owner, double delay, double interval, std::function<void()> call);
    void cancel(std::uint64_t id);
    void cancelAllOf(const Behaviour& owner);
    void cancelAll();
    bool pending(std::uint64_t id) const;
    bool anyPendingOf(const Behaviour& owner) const;
    // Runs the calls that are due, in the order they fall due; calls scheduled while it runs
    // wait for the next frame.
    void runDue();

private:
    struct Call {
        std::uint64_t id;
        double due;
        double interval; // <= 0: once
        std::uint64_t frame;
        const Behaviour* owner;
        Ref<Behaviour> ownerRef;
        std::function<void()> call;
        bool cancelled = false;
    };
    const Time& time_;
    std::vector<Call> calls_;
    std::uint64_t nextId_ = 1;
    bool running_ = false;
};

} // namespace engine
