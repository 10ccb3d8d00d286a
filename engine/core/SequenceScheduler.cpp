/*
 * Runs coroutines in steps, resuming those whose wait is over at three points of a frame. An
 * awaiter writes its wait into the coroutine's promise; resumePhase later walks the entries, asks
 * ready about that wait and calls resume, which runs the coroutine to its next suspension. Entries
 * are found again by id because the vector may grow while a coroutine runs. Ended entries are only
 * marked finished and lose their frame; compact erases them when no pass or coroutine is active.
 */
#include "engine/core/SequenceScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// After logging, the coroutine reaches its final suspend point, so resume ends it like a normal
// finish and a waiting parent carries on.
void Sequence::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("sequence ended by an exception: ") + e.what());
    } catch (...) {
        Log::error("sequence ended by an unknown exception");
    }
}

void detail::WaitAwaiter::await_suspend(Sequence::Handle h) {
    auto& p = h.promise();
    const Time& t = p.scheduler->time();
    p.wait = kind;
    p.predicate = std::move(predicate);
    p.stamp = kind == WaitKind::FixedStep ? t.fixedStepCount() : t.frameCount();
    // At game time 2.0, a wait of 0.5 sets 2.5; the coroutine resumes in the first update pass of
    // a later frame that reaches it.
    if (kind == WaitKind::GameSeconds) p.until = t.timeAsDouble() + seconds;
    if (kind == WaitKind::RealSeconds) p.until = t.realTimeAsDouble() + seconds;
}

bool Sequence::ChildAwaiter::await_suspend(Handle parent) {
    auto& p = parent.promise();
    // The child runs here up to its first wait. That may grow the entry vector, but p lives in the
    // parent's coroutine frame and stays valid.
    std::uint64_t childId = p.scheduler->startChild(std::move(child), p.id);
    if (!p.scheduler->running(childId)) return false; // finished synchronously: carry on
    p.wait = WaitKind::Child;
    p.child = childId;
    return true;
}

bool SequenceHandle::running() const { return scheduler && scheduler->running(id); }

SequenceScheduler::~SequenceScheduler() { stopAll(); }

std::uint64_t SequenceScheduler::add(Sequence sequence, const Behaviour* owner, Ref<Behaviour> ownerRef,
                                     std::uint64_t parent) {
    Entry e;
    e.id = nextId_++;
    e.handle = sequence.release();
    e.owner = owner;
    e.ownerRef = ownerRef;
    e.parent = parent;
    e.handle.promise().scheduler = this;
    e.handle.promise().id = e.id;
    entries_.push_back(std::move(e));
    std::uint64_t id = entries_.back().id;
    resume(entries_.size() - 1);
    return id;
}

SequenceHandle SequenceScheduler::start(Sequence sequence, Behaviour& owner) {
    if (!sequence.valid()) return {};
    return {this, add(std::move(sequence), &owner, Ref<Behaviour>(&owner), 0)};
}

std::uint64_t SequenceScheduler::startChild(Sequence child, std::uint64_t parentId) {
    const Entry* parent = find(parentId);
    if (!parent || !child.valid()) return 0;
    // The child inherits the owner, so stopAllOf and the owner check reach it too.
    return add(std::move(child), parent->owner, parent->ownerRef, parentId);
}

void SequenceScheduler::resume(std::size_t index) {
    Entry& before = entries_[index];
    if (before.finished || before.cancelled) return;
    // With the wait cleared, a child that finishes during its own start does not find this parent
    // waiting and resume it a second time.
    before.handle.promise().wait = WaitKind::None;
    before.running = true;
    Sequence::Handle h = before.handle;
    std::uint64_t id = before.id;
    h.resume();
    // The vector may have grown while the sequence ran.
    Entry* e = find(id);
    e->running = false;
    if (h.done() || e->cancelled) {
        std::uint64_t parent = e->parent;
        // The child's frame is gone before the parent runs on. The parent's finished flag is
        // tested before its promise is read, since a finished entry has no frame.
        finish(static_cast<std::size_t>(e - entries_.data()));
        // A parent waiting on this child carries on at once, in the same pass.
        if (Entry* p = find(parent); p && !p->finished && p->handle.promise().wait == WaitKind::Child &&
                                     p->handle.promise().child == id)
            resume(static_cast<std::size_t>(p - entries_.data()));
    }
}

void SequenceScheduler::finish(std::size_t index) {
    Entry& e = entries_[index];
    if (e.finished) return;
    // Set before the frame is destroyed, so a stop reached from a local's destructor returns
    // early.
    e.finished = true;
    if (e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
}

void SequenceScheduler::stop(std::uint64_t id) {
    Entry* e = find(id);
    if (!e || e->finished) return;
    // Children of a stopped sequence stop with it.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].parent == id && !entries_[i].finished) stop(entries_[i].id);
    e = find(id);
    // Destroying a coroutine that is not suspended is undefined behaviour.
    if (e->running)
        e->cancelled = true; // it is on the stack: end it once it yields
    else
        finish(static_cast<std::size_t>(e - entries_.data()));
}

void SequenceScheduler::stopAllOf(const Behaviour& owner) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].owner == &owner && !entries_[i].finished) stop(entries_[i].id);
}

void SequenceScheduler::stopAll() {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].finished) stop(entries_[i].id);
    compact();
}

bool SequenceScheduler::running(std::uint64_t id) const {
    const Entry* e = find(id);
    return e && !e->finished && !e->cancelled;
}

std::size_t SequenceScheduler::count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.finished && !e.cancelled; }));
}

bool SequenceScheduler::ready(const Entry& e, WaitKind phase) const {
    const auto& p = e.handle.promise();
    switch (p.wait) {
    case WaitKind::GameSeconds:
        return phase == WaitKind::NextFrame && time_.frameCount() > p.stamp && time_.timeAsDouble() >= p.until;
    case WaitKind::RealSeconds:
        return phase == WaitKind::NextFrame && time_.frameCount() > p.stamp && time_.realTimeAsDouble() >= p.until;
    case WaitKind::NextFrame: return phase == WaitKind::NextFrame && time_.frameCount() > p.stamp;
    case WaitKind::Until:
        return phase == WaitKind::NextFrame && time_.frameCount() > p.stamp && (!p.predicate || p.predicate());
    // No stamp test, so a wait begun in this frame's update ends in the same frame. One begun
    // during the end-of-frame pass waits for the next, as that pass does not come back to its
    // entry.
    case WaitKind::EndOfFrame: return phase == WaitKind::EndOfFrame;
    case WaitKind::FixedStep: return phase == WaitKind::FixedStep && time_.fixedStepCount() > p.stamp;
    // A parent waiting on a child is continued by resume when that child ends, not by a phase.
    case WaitKind::Child:
    case WaitKind::None: return false;
    }
    return false;
}

void SequenceScheduler::resumePhase(WaitKind phase) {
    // While the depth is above zero nothing is erased, so the indices used by the loop stay put,
    // even if a sequence calls stopAll.
    ++passDepth_;
    // Sequences started during this pass wait for the next one.
    std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n && i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.finished || e.cancelled || e.running) continue;
        if (!e.ownerRef) { // owner gone without telling us
            finish(i);
            continue;
        }
        if (ready(e, phase)) resume(i);
    }
    --passDepth_;
    if (passDepth_ == 0) compact();
}

void SequenceScheduler::resumeUpdatePhase() { resumePhase(WaitKind::NextFrame); }
void SequenceScheduler::resumeFixedStep() { resumePhase(WaitKind::FixedStep); }
void SequenceScheduler::resumeEndOfFrame() { resumePhase(WaitKind::EndOfFrame); }

void SequenceScheduler::compact() {
    if (passDepth_ > 0) return;
    for (const auto& e : entries_)
        if (e.running) return; // a sequence is on the stack; compact on a later pass
    // Removal keeps the order of the rest, which the binary search in find depends on.
    std::erase_if(entries_, [](const Entry& e) { return e.finished; });
}

SequenceScheduler::Entry* SequenceScheduler::find(std::uint64_t id) {
    // Id 0 means no sequence; a top-level entry has it as its parent.
    if (id == 0) return nullptr;
    // Ids grow with the vector order, so a binary search finds the entry.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const Entry& e, std::uint64_t v) { return e.id < v; });
    return it != entries_.end() && it->id == id ? &*it : nullptr;
}

const SequenceScheduler::Entry* SequenceScheduler::find(std::uint64_t id) const {
    return const_cast<SequenceScheduler*>(this)->find(id);
}

} // namespace engine
