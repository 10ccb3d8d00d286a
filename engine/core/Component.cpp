/*
 * Works out whether a component is effectively on, from its own switch and its object's state, and
 * fires the lifecycle callbacks only when that changes.
 */
#include "engine/core/Component.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Host.h"
#include "engine/core/Object.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }
Host& Component::host() const { return object_->host(); }
const std::string& Component::name() const { return object_->name(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    refreshActive();
}

void Component::refreshActive() {
    bool objectActive = object_->activeInHierarchy();
    // The switch is not tested here: a disabled component on an active object still awakes, but
    // gets no onEnable.
    if (!awoken_ && (!objectActive || host().building())) return;
    bool desired = objectActive && enabled_;
    if (awoken_ && desired == activeAndEnabled_) return;
    Host& h = host();
    h.enterCallbacks();
    if (!awoken_) {
        // Set before the call, so a setEnabled inside awake re-enters this method without awaking
        // twice.
        awoken_ = true;
        awake();
        desired = object_->activeInHierarchy() && enabled_; // awake may have changed either
    }
    if (desired != activeAndEnabled_) {
        // Stored before the callback, so a nested refresh compares against the new state and does
        // not repeat it.
        activeAndEnabled_ = desired;
        if (desired)
            onEnable();
        else
            onDisable();
    }
    h.leaveCallbacks();
}

} // namespace engine
