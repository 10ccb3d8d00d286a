// The shapes a tween's progress can follow from start to end. Names follow the tween arguments
// scenes pass ("easeType"), so a scene written against them reads the same in C++.
#pragma once

namespace kits::tween {

enum class EaseType {
    linear,
    easeInQuad,
    easeOutQuad,
    easeInOutQuad,
    easeInCubic,
    easeOutCubic,
    easeInOutCubic,
    easeInSine,
    easeOutSine,
    easeInOutSine,
    easeInExpo,
    easeOutExpo,
    easeInOutExpo,
    easeInBack,
    easeOutBack,
    easeInOutBack,
    easeInElastic,
    easeOutElastic,
    easeInOutElastic,
    easeInBounce,
    easeOutBounce,
    easeInOutBounce,
};

// Maps linear progress t in [0, 1] to eased progress: 0 at 0 and 1 at 1 for every type; back
// and elastic overshoot in between, bounce stays within [0, 1].
float ease(EaseType type, float t);

} // namespace kits::tween
