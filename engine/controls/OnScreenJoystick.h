// An on-screen joystick: a finger on it pushes the stick from the centre of its rect, and the
// push, as a fraction of the movement range, is published on two virtual axes ("Horizontal"
// and "Vertical" unless named otherwise). Lifting the finger centres it again.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/controls/OnScreenControl.h"

namespace engine {

class RectTransform;

enum class JoystickAxes { Both, OnlyHorizontal, OnlyVertical };

struct OnScreenJoystickDesc {
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    JoystickAxes axes = JoystickAxes::Both;
    // Canvas units from the centre to full deflection.
    float movementRange = 100;
};

class OnScreenJoystick : public OnScreenControl {
public:
    explicit OnScreenJoystick(const OnScreenJoystickDesc& desc = {}) : desc_(desc) {}

    // -1..1 on each axis; a push beyond the range in two directions keeps its direction.
    Vec2 value() const { return value_; }
    // A knob that follows the finger (usually a child image); it rests where it is now.
    void setHandle(RectTransform* handle);

protected:
    void publish() override;
    void pressed(const PointerEventData& e) override { follow(e.position); }
    void dragged(const PointerEventData& e) override { follow(e.position); }
    void released() override;

private:
    void follow(Vec2 screen);
    void show(Vec2 value);

    OnScreenJoystickDesc desc_;
    VirtualAxis* horizontal_ = nullptr;
    VirtualAxis* vertical_ = nullptr;
    Vec2 value_{0, 0};
    Ref<RectTransform> handle_;
    Vec2 handleRest_{0, 0};
};

} // namespace engine
