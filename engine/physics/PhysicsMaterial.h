// How a collider's surface behaves in contact: friction and bounciness, and how each combines
// with the other surface's value (the stronger rule of the two wins: average < minimum <
// multiply < maximum).
#pragma once

namespace engine {

enum class PhysicsMaterialCombine { Average, Minimum, Multiply, Maximum };

struct PhysicsMaterial {
    float friction = 0.6f;
    // 0 = no bounce, 1 = bounces back at full speed.
    float bounciness = 0.0f;
    PhysicsMaterialCombine frictionCombine = PhysicsMaterialCombine::Average;
    PhysicsMaterialCombine bounceCombine = PhysicsMaterialCombine::Average;

    static float combine(float a, PhysicsMaterialCombine modeA, float b, PhysicsMaterialCombine modeB) {
        PhysicsMaterialCombine mode = modeA > modeB ? modeA : modeB;
        switch (mode) {
        case PhysicsMaterialCombine::Minimum:
            return a < b ? a : b;
        case PhysicsMaterialCombine::Multiply:
            return a * b;
        case PhysicsMaterialCombine::Maximum:
            return a > b ? a : b;
        case PhysicsMaterialCombine::Average:
            break;
        }
        return (a + b) * 0.5f;
    }
    bool operator==(const PhysicsMaterial&) const = default;
};

} // namespace engine
