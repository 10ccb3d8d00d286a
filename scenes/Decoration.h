// Decoration the scenes place with one call each: the operator figure holding the remote
// control by the course, the wandering fairy, a bird flock, and props that spin or float.
// Every builder returns the root it made; destroying the root removes all of it.
#pragma once

#include <cstdint>

#include "engine/core/Host.h"
#include "kits/birds/FlockSettings.h"

namespace scenes {

struct OperatorFigureDesc {
    engine::Vec3 position{0, 0, 0};
    // Degrees about the vertical; 0 faces +z.
    float yaw = 0;
    // Hands on the remote and feet on the ground (off: the limbs follow the idle animation).
    bool ikActive = true;
};
// "OperatorFigure": a humanoid rig (Hips/Spine/Chest/..., upper, lower and end bones for each
// limb) with an idle animation, holding "RemoteControl" (grips "RightHandGrip" and
// "LeftHandGrip"), feet on "RightFootSpot" and "LeftFootSpot".
engine::Object& addOperatorFigure(engine::Host& host, const OperatorFigureDesc& desc = {});

struct FairyDesc {
    engine::Vec3 position{0, 3, 0};
    // The box of world points it wanders to (its targets add 1 to 4 m on each axis).
    engine::Vec3 boxMin{-6, 2, -6};
    engine::Vec3 boxMax{6, 5, 6};
    float speed = 3;
    std::uint64_t seed = 7;
};
// "Fairy": a small winged character with "walk" and "idle" clips and a character controller.
engine::Object& addFairy(engine::Host& host, const FairyDesc& desc = {});

// "_livingBirdsController" with a flock flying by `settings`.
engine::Object& addBirdFlock(engine::Host& host, const kits::birds::FlockSettings& settings = {});

enum class SpinAxis { x, y, z };
// A toy propeller or windmill that spins about its own axis for ever.
engine::Object& addSpinningProp(engine::Host& host, engine::Vec3 position, SpinAxis axis = SpinAxis::y,
                                float degreesPerSecond = 90);
// A balloon that bobs up and down by `height` every `seconds`.
engine::Object& addFloatingProp(engine::Host& host, engine::Vec3 position, float height = 0.5f, float seconds = 1.5f);

} // namespace scenes
