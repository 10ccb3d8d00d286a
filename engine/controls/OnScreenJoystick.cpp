/*
 * Turns a pointer position into a stick value within a unit circle, writes it to the claimed axes
 * and moves the handle to match.
 */
#include "engine/controls/OnScreenJoystick.h"

#include <algorithm>

#include "engine/input/VirtualAxis.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void OnScreenJoystick::setHandle(RectTransform* handle) {
    handle_ = Ref<RectTransform>(handle);
    // Read once here, so set the handle while it is at rest; show() offsets it from this point.
    if (handle) handleRest_ = handle->anchoredPosition();
}

void OnScreenJoystick::publish() {
    horizontal_ = desc_.axes != JoystickAxes::OnlyVertical ? claimAxis(desc_.horizontalAxis) : nullptr;
    vertical_ = desc_.axes != JoystickAxes::OnlyHorizontal ? claimAxis(desc_.verticalAxis) : nullptr;
}

void OnScreenJoystick::follow(Vec2 screen) {
    const UiFrame f = frame();
    Vec2 push = f.toLocal(screen) - f.rect.center();
    if (desc_.axes == JoystickAxes::OnlyHorizontal) push.y = 0;
    if (desc_.axes == JoystickAxes::OnlyVertical) push.x = 0;
    const float range = desc_.movementRange > 0 ? desc_.movementRange : 1.0f;
    const float length = glm::length(push);
    // Shortens a long push but keeps its direction: (60, 80) with range 50 becomes (30, 40), shown
    // as (0.6, 0.8).
    if (length > range) push *= range / length;
    show(push / range);
}

void OnScreenJoystick::released() {
    show({0, 0});
}

void OnScreenJoystick::show(Vec2 value) {
    value_ = value;
    if (horizontal_) horizontal_->update(value.x);
    if (vertical_) vertical_->update(value.y);
    if (RectTransform* h = handle_.get()) h->setAnchoredPosition(handleRest_ + value * desc_.movementRange);
}

} // namespace engine
