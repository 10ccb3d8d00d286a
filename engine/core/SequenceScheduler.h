// Owns the running timed sequences of a host and resumes them at their points of the frame.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {

class Behaviour;
class Time;

class SequenceScheduler {
public:
    explicit SequenceScheduler(const Time& time) : time_(time) {}
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    // Runs the sequence at once up to its first wait; the returned handle may already be done.
    SequenceHandle start(Sequence sequence, Behaviour& owner);
    void stop(std::uint64_t id);
    void stopAllOf(const Behaviour& owner);
    void stopAll();
    bool running(std::uint64_t id) const;
    std::size_t count() const;

    // Resume points of the frame.
    void resumeUpdatePhase();
    void resumeFixedStep();
    void resumeEndOfFrame();

    // Used by awaiters.
    std::uint64_t startChild(Sequence child, std::uint64_t parentId);
    const Time& time() const { return time_; }

private:
    struct Entry {
        std::uint64_t id = 0;
        Sequence::Handle handle;
        const Behaviour* owner = nullptr;
        Ref<Behaviour> ownerRef;
        std::uint64_t parent = 0;
        bool running = false;
        bool cancelled = false;
        bool finished = false;
    };
    std::uint64_t add(Sequence sequence, const Behaviour* owner, Ref<Behaviour> ownerRef, std::uint64_t parent);
    // Resumes entry `index`; afterwards ends it if it finished or was stopped meanwhile.
    void resume(std::size_t index);
    void finish(std::size_t index);
    bool ready(const Entry& e, WaitKind phase) const;
    void resumePhase(WaitKind phase);
    void compact();
    Entry* find(std::uint64_t id);
    const Entry* find(std::uint64_t id) const;

    const Time& time_;
    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    int passDepth_ = 0;
};

} // namespace engine
