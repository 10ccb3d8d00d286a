#include "kits/ads/AdOverlay.h"

#include "engine/core/Host.h"
#include "engine/core/Object.h"

namespace kits::ads {

AdOverlay::AdOverlay(const std::shared_ptr<Ad>& ad, engine::Object& object, ActionHandler onAction)
    : ad_(ad), object_(object), onAction_(std::make_shared<ActionHandler>(std::move(onAction))) {}

AdOverlay::~AdOverlay() {
    // A button of this overlay may still be clicked before its object leaves at the end of the frame.
    *onAction_ = nullptr;
    if (engine::Object* object = object_.get()) object->host().destroy(*object);
}

void AdOverlay::act(OverlayAction action) const {
    actionFor(action)();
}

std::function<void()> AdOverlay::actionFor(OverlayAction action) const {
    return [ad = ad_, onAction = onAction_, action] {
        if (auto held = ad.lock(); held && *onAction) (*onAction)(*held, action);
    };
}

} // namespace kits::ads
