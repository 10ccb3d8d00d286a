#include "game/effects/LoopRotate.h"

#include "engine/core/Object.h"
#include "kits/tween/Tween.h"

using kits::tween::EaseType;
using kits::tween::LoopType;
using kits::tween::Tween;
using kits::tween::TweenArgs;

namespace {
// Far enough that no player sees the end of the turn.
constexpr float endlessTurn = 150000;
} // namespace

void LoopRotate::start() {
    TweenArgs args{.islocal = true, .easeType = EaseType::linear, .loopType = LoopType::loop};
    switch (movement) {
    case rotateType::xRotate: args.x = -endlessTurn; break;
    case rotateType::yRotate: args.y = -endlessTurn; break;
    case rotateType::zRotate: args.z = -endlessTurn; break;
    case rotateType::xRotateOpposite: args.x = endlessTurn; break;
    case rotateType::yRotateOpposite: args.y = endlessTurn; break;
    case rotateType::zRotateOpposite: args.z = endlessTurn; break;
    default: return;
    }
    // The opposite x spin is timed: `speed` is the seconds the whole turn takes there.
    if (movement == rotateType::xRotateOpposite)
        args.time = speed;
    else
        args.speed = speed;
    Tween::RotateTo(object(), std::move(args));
}
