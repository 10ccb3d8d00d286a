// An on-screen steering wheel: a finger on it turns it about its centre, up to a maximum angle
// either way, and the angle as a fraction of that maximum is published on a virtual axis
// ("Horizontal" unless named otherwise; clockwise is positive, steering right). Let go, it
// turns back to the centre at a set speed. The wheel's object turns with it on screen.
#pragma once

#include <optional>
#include <string>

#include "engine/controls/OnScreenControl.h"

namespace engine {

struct SteeringWheelDesc {
    std::string axisName = "Horizontal";
    float maximumSteeringAngle = 200;
    // Degrees per second back toward the centre once released (real time, so a paused game's
    // wheel still settles).
    float releasedSpeed = 300;
};

class SteeringWheel : public OnScreenControl {
public:
    explicit SteeringWheel(const SteeringWheelDesc& desc = {}) : desc_(desc) {}

    // Degrees, clockwise positive, within +-maximumSteeringAngle.
    float angle() const { return angle_; }
    // -1..1.
    float value() const;

protected:
    void publish() override;
    void pressed(const PointerEventData& e) override;
    void dragged(const PointerEventData& e) override;
    void released() override {}
    void update() override;

private:
    // Screen angle of the pointer about the wheel's centre; none too close to the centre,
    // where a small move would swing it wildly.
    std::optional<float> pointerAngle(Vec2 screen) const;
    void turnTo(float angle);

    SteeringWheelDesc desc_;
    VirtualAxis* axis_ = nullptr;
    float angle_ = 0;
    std::optional<float> lastPointerAngle_;
};

} // namespace engine
