// A named axis that on-screen controls publish (a joystick's "Horizontal", a slider's "Shift").
// The named-axis query prefers it over the keys and gamepad while it is not zero.
#pragma once

#include <string>

namespace engine {

class VirtualAxis {
public:
    explicit VirtualAxis(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    float value() const { return value_; }
    void update(float value) { value_ = value; }

private:
    std::string name_;
    float value_ = 0;
};

} // namespace engine
