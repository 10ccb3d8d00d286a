// The named arguments of a move-to or rotate-to, written with designated initialisers in the
// order declared here: TweenArgs{.y = -1080, .time = 0.8f, .loopType = LoopType::loop}.
// An axis left out keeps the value it has when the tween starts.
#pragma once

#include <functional>
#include <optional>

#include "kits/tween/EaseType.h"
#include "kits/tween/LoopType.h"

namespace kits::tween {

struct TweenArgs {
    // Target coordinates (move-to, metres) or angles (rotate-to, degrees, any size: -1080 is
    // three full turns the negative way).
    std::optional<float> x{}, y{}, z{};
    // Seconds for one run from start to end. Ignored when `speed` is given.
    std::optional<float> time{};
    // Metres (or degrees) per second; the run takes distance / speed.
    std::optional<float> speed{};
    // Seconds of game time to wait before starting; the start values are read then.
    float delay = 0;
    // Relative to the parent instead of the world.
    bool islocal = false;
    EaseType easeType = EaseType::linear;
    LoopType loopType = LoopType::none;
    // Called once when a tween without a loop reaches its end.
    std::function<void()> oncomplete{};
};

// One second when neither a time nor a speed is given.
inline constexpr float defaultTweenTime = 1.0f;

} // namespace kits::tween
