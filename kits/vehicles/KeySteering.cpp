/*
 * Moves the stored steering toward the held value by a limited step each call, the limit set by
 * speed and by whether the wheel is easing back.
 */
#include "kits/vehicles/KeySteering.h"

#include <algorithm>
#include <cmath>

namespace kits::vehicles {

float KeySteering::step(float held, float speed, float dt) {
    const float target = std::isfinite(held) ? std::clamp(held, -1.0f, 1.0f) : 0.0f;
    if (!(dt > 0)) return value_;
    const float span = tuning.fastSpeed - tuning.slowSpeed;
    const float fast =
        span > 0 ? std::clamp((std::abs(std::isfinite(speed) ? speed : 0.0f) - tuning.slowSpeed) / span, 0.0f,
                              1.0f)
                 : 1.0f;
    // Letting go, or turning the other way, first swings the wheel back toward straight.
    const bool easing = std::abs(target) < std::abs(value_) || target * value_ < 0;
    // At 4 m/s with the default tuning `fast` is 0.5, so swinging in from straight to full takes
    // 0.175 s.
    const float seconds = easing ? tuning.rampOutSlow + (tuning.rampOutFast - tuning.rampOutSlow) * fast
                                 : tuning.rampInSlow + (tuning.rampInFast - tuning.rampInSlow) * fast;
    // A step of 2 spans -1 to 1, so a ramp time of zero reaches the target at once.
    const float maxStep = seconds > 0 ? dt / seconds : 2.0f;
    value_ = value_ < target ? std::min(value_ + maxStep, target) : std::max(value_ - maxStep, target);
    return value_;
}

} // namespace kits::vehicles
