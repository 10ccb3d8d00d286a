/*
 * Plays a level by holding one fixed key through its own input hands, whatever the scene looks
 * like.
 */
#include "game/autopilot/OneKeyPilot.h"

#include "engine/core/Object.h"
#include "game/autopilot/SceneLook.h"
#include "game/combat/HelicopterPlayerController.h"

namespace autopilot {

OneKeyPilot::OneKeyPilot(engine::Host& host, engine::Key key, engine::Object* vehicle)
    : host_(host), key_(key), vehicle_(vehicle), hands_(host) {}

void OneKeyPilot::step(float) {
    hands_.holdKey(key_, true);
}

// The key is let go by itself first because `releaseAll` covers the arrow keys but not W.
void OneKeyPilot::release() {
    hands_.holdKey(key_, false);
    hands_.releaseAll();
}

engine::Object* OneKeyPilot::vehicle() const {
    if (engine::Object* v = vehicle_.get()) return v;
    auto* heli = playerHelicopter(host_);
    return heli ? &heli->object() : nullptr;
}

} // namespace autopilot
