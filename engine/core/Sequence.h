// Timed sequences: C++20 coroutines that wait in game time, real time, frames, fixed steps or
// on a condition. `Behaviour::startSequence(F())` hands one to the host's scheduler.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/Coroutine.h"

namespace engine {

class SequenceScheduler;

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, FixedStep, Until, Child };

class [[nodiscard]] Sequence {
public:
    struct promise_type {
        SequenceScheduler* scheduler = nullptr;
        std::uint64_t id = 0;
        WaitKind wait = WaitKind::None;
        double until = 0;
        // Frame (or fixed step) number when the wait began: a wait never ends in the pass
        // that started it.
        std::uint64_t stamp = 0;
        std::function<bool()> predicate;
        std::uint64_t child = 0;

        Sequence get_return_object() { return Sequence{Handle::from_promise(*this)}; }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

    Handle release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

    // `co_await Child()` inside a sequence runs the child and resumes when it has finished.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    Handle handle_;
};

struct Sequence::ChildAwaiter {
    Sequence child;
    bool await_ready() const noexcept { return !child.valid(); }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
};
inline Sequence::ChildAwaiter Sequence::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

// Identifies a started sequence, to stop it or ask whether it still runs.
struct SequenceHandle {
    SequenceScheduler* scheduler = nullptr;
    std::uint64_t id = 0;
    bool running() const;
    explicit operator bool() const { return id != 0; }
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};
} // namespace detail

// Waits `s` seconds of game time (scaled; frozen at time scale 0).
inline detail::WaitAwaiter waitSeconds(double s) { return {WaitKind::GameSeconds, s, {}}; }
// Waits `s` seconds of real time, whatever the time scale.
inline detail::WaitAwaiter waitRealSeconds(double s) { return {WaitKind::RealSeconds, s, {}}; }
// Resumes in the next frame's update phase.
inline detail::WaitAwaiter nextFrame() { return {WaitKind::NextFrame, 0, {}}; }
// Resumes at the end of this frame, after drawing.
inline detail::WaitAwaiter endOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
// Resumes after the next fixed step's physics and contacts.
inline detail::WaitAwaiter nextFixedStep() { return {WaitKind::FixedStep, 0, {}}; }
// Resumes in the first update phase, from the next frame on, in which `predicate` holds.
inline detail::WaitAwaiter waitUntil(std::function<bool()> predicate) {
    return {WaitKind::Until, 0, std::move(predicate)};
}

} // namespace engine
