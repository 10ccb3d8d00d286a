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
    if (!awoken_) {
        if (!objectActive || host().building()) return;
        awoken_ = true;
        awake();
        objectActive = object_->activeInHierarchy(); // awake may have deactivated it
    }
    bool desired = objectActive && enabled_;
    if (desired == activeAndEnabled_) return;
    activeAndEnabled_ = desired;
    if (desired)
        onEnable();
    else
        onDisable();
}

} // namespace engine
