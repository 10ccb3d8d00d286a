/*
 * Computes each frame's pose from the clock and the placement stored in start(), never from the
 * previous frame, so no drift builds up.
 */
#include "game/menus/IdleMotion.h"

#include <cmath>

#include "engine/core/Host.h"

namespace {
constexpr float twoPi = 6.28318531f;
}

void IdleMotion::start() {
    home_ = transform().localPosition();
    rest_ = transform().localRotation();
}

void IdleMotion::update() {
    const float t = host().time().time() + desc_.phase;
    const engine::Vec3 right = rest_ * engine::Vec3{1, 0, 0};
    // With bobRate 0.5 and t = 0.5 the angle is a quarter turn, so the sine is 1 and the height
    // offset is the full bob.
    const engine::Vec3 offset = engine::Vec3{0, desc_.bob * std::sin(t * desc_.bobRate * twoPi), 0} +
                                right * (desc_.slide * std::sin(t * desc_.slideRate * twoPi));
    transform().setLocalPosition(home_ + offset);
    const float roll = desc_.sway * std::sin(t * desc_.swayRate * twoPi);
    const float spin = desc_.spin * t;
    // The rightmost rotation acts first: roll, then spin, then the placed rotation. spinAxis must
    // not be zero even when spin is 0, because it is normalised regardless.
    transform().setLocalRotation(rest_ * glm::angleAxis(glm::radians(spin), glm::normalize(desc_.spinAxis)) *
                                 glm::angleAxis(glm::radians(roll), engine::Vec3{0, 0, 1}));
}
