/*
 * Turns the wheel by the change in the finger's angle between drags, not to the finger's absolute
 * angle, so a press alone never makes it jump. Drags and the turn back to centre both end in
 * turnTo, which keeps the stored angle, the axis and the drawn rotation in step.
 */
#include "engine/controls/SteeringWheel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/VirtualAxis.h"

namespace engine {

float SteeringWheel::value() const {
    return desc_.maximumSteeringAngle > 0 ? std::clamp(angle_ / desc_.maximumSteeringAngle, -1.0f, 1.0f)
                                          : 0.0f;
}

void SteeringWheel::publish() {
    axis_ = claimAxis(desc_.axisName);
    if (axis_ && angle_ != 0) axis_->update(value());
}

std::optional<float> SteeringWheel::pointerAngle(Vec2 screen) const {
    const UiRect r = frame().screenRect();
    const Vec2 d = screen - r.center();
    // A tenth of the shorter half-side: a 200 by 300 rect ignores the pointer within 10 of its
    // centre.
    const float deadRadius = 0.1f * std::min(r.width(), r.height()) * 0.5f;
    if (glm::length(d) <= deadRadius) return std::nullopt;
    return std::atan2(d.y, d.x) * math::rad2Deg;
}

void SteeringWheel::pressed(const PointerEventData& e) {
    lastPointerAngle_ = pointerAngle(e.position);
}

void SteeringWheel::dragged(const PointerEventData& e) {
    const auto now = pointerAngle(e.position);
    // The last good angle is kept while the finger crosses the centre, so the next reading outside
    // turns the wheel by the difference.
    if (!now) return;
    // Empty after a press too near the centre; the first usable drag then only records its angle.
    // Wrapping matters at the half turn: 179 to -179 is a step of 2, not -358.
    if (lastPointerAngle_) {
        // Screen angles grow counter-clockwise; the wheel counts clockwise as positive.
        turnTo(angle_ - math::wrapAngle180(*now - *lastPointerAngle_));
    }
    lastPointerAngle_ = now;
}

void SteeringWheel::update() {
    if (isPressed() || angle_ == 0) return;
    turnTo(math::moveTowards(angle_, 0, desc_.releasedSpeed * time().unscaledDeltaTime()));
}

void SteeringWheel::turnTo(float angle) {
    const float limit = std::max(0.0f, desc_.maximumSteeringAngle);
    angle_ = std::clamp(angle, -limit, limit);
    if (axis_) axis_->update(value());
    transform().setLocalEulerAngles({0, 0, -angle_});
}

} // namespace engine
