/*
 * Turns the current local position into a target on one axis and leaves the back-and-forth motion
 * to the tween.
 */
#include "game/effects/FloatingEffect.h"

#include "engine/core/Object.h"
#include "kits/tween/Tween.h"

using namespace kits::tween;

void FloatingEffect::startMove() {
    const engine::Vec3 local = transform().localPosition();
    TweenArgs args{.time = time, .islocal = true, .easeType = EaseType::linear, .loopType = LoopType::pingPong};
    switch (movement) {
    // The target is absolute: from x = 2 with `floatvalue` 1 it swings between 2 and 3.
    case moveType::xMove: args.x = local.x + floatvalue; break;
    case moveType::yMove: args.y = local.y + floatvalue; break;
    case moveType::zMove: args.z = local.z + floatvalue; break;
    // An unlisted value starts no tween.
    default: return;
    }
    Tween::MoveTo(object(), std::move(args));
}
