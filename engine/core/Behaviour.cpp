/*
 * Forwards timed work to the host's scheduler and delayed-call list, passing this behaviour as
 * owner so that its entries can be stopped or queried together. Message handlers are kept here
 * instead, in a small list searched by name.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Host.h"
#include "engine/core/Log.h"

namespace engine {

Behaviour::~Behaviour() = default;

Time& Behaviour::time() const { return host().time(); }

SequenceHandle Behaviour::startSequence(Sequence sequence) {
    // An inactive object gets an empty handle back instead of a sequence, with only a warning
    // logged, so callers must not assume that it ran.
    if (!object().activeInHierarchy()) {
        Log::warning("sequence not started: object \"" + object().name() + "\" is inactive");
        return {};
    }
    return host().sequences().start(std::move(sequence), *this);
}

void Behaviour::stopSequence(SequenceHandle handle) {
    if (handle.scheduler) handle.scheduler->stop(handle.id);
}

void Behaviour::stopAllSequences() { host().sequences().stopAllOf(*this); }

InvokeHandle Behaviour::invokeAfter(float seconds, std::function<void()> call) {
    return host().delayedCalls().schedule(*this, seconds, 0, std::move(call));
}

InvokeHandle Behaviour::invokeRepeating(float seconds, float interval, std::function<void()> call) {
    // DelayedCalls takes an interval of zero or less as "once", so such a value becomes a tiny
    // positive one to keep the call repeating, at most once per frame.
    return host().delayedCalls().schedule(*this, seconds, interval > 0 ? interval : 0.0001, std::move(call));
}

void Behaviour::cancelInvoke(InvokeHandle handle) { host().delayedCalls().cancel(handle); }
void Behaviour::cancelAllInvokes() { host().delayedCalls().cancelAllOf(*this); }
bool Behaviour::isInvoking() const { return host().delayedCalls().anyPendingOf(*this); }
bool Behaviour::isInvoking(InvokeHandle handle) const { return host().delayedCalls().pending(handle); }

void Behaviour::onMessage(std::string name, MessageHandler handler) {
    for (auto& [n, h] : messageHandlers_)
        if (n == name) {
            h = std::move(handler);
            return;
        }
    messageHandlers_.emplace_back(std::move(name), std::move(handler));
}

bool Behaviour::handleMessage(std::string_view name, const MessageArg& arg) {
    for (auto& [n, h] : messageHandlers_)
        if (n == name) {
            // Registering a new name from inside the handler can also reallocate the list, so the
            // copy is what runs, and the loop returns without touching the list again.
            MessageHandler copy = h; // the handler may replace itself
            copy(arg);
            return true;
        }
    return false;
}

} // namespace engine
