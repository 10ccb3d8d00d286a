/*
 * Tilts the object once, then hands the endless spin to a looping tween, so no per-frame code is
 * needed.
 */
#include "game/effects/Rotation.h"

#include "engine/core/Object.h"
#include "kits/tween/Tween.h"

using namespace kits::tween;

void Rotation::start() {
    transform().rotate(engine::Vec3{0, 0, 1}, 5);
    Tween::RotateTo(object(), TweenArgs{.y = -1080, .time = 0.8f, .easeType = EaseType::linear, .loopType = LoopType::loop});
}
