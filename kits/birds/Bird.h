// One bird of a flock, as the flock's controller keeps it: its look in the scene, its
// motion and what it is doing.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace kits::birds {

enum class BirdState { flying, landing, perched };

struct Bird {
    engine::Ref<engine::Object> body;
    engine::Ref<engine::Object> leftWing;
    engine::Ref<engine::Object> rightWing;
    engine::Vec3 velocity{0, 0, 0};
    BirdState state = BirdState::flying;
    // The landing spot it heads for or sits on; -1 for none.
    int spot = -1;
    float perchLeft = 0;
    // Seconds before it may land again.
    float restless = 0;
    float flapPhase = 0;
};

} // namespace kits::birds
