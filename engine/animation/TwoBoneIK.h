// The analytic two-bone limb solver: turns an upper bone (thigh, upper arm) and a lower bone
// (shin, forearm) so that the end bone (foot, hand) reaches a target, bending in the plane
// of the target and a pole direction (knees forward, elbows back). A target out of reach
// leaves the limb straight and pointing at it; one closer than the bones can fold stops at
// the nearest reachable point on the same line.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Transform;

struct LimbBones {
    Transform* upper = nullptr;
    Transform* lower = nullptr;
    Transform* end = nullptr;
    bool complete() const { return upper && lower && end; }
};

// `pole` is a world direction the middle joint bends toward; when it lies along the line to
// the target the limb keeps its current bend plane. `weight` 0..1 blends from where the end
// bone is toward the target. Returns the end bone's distance from the target afterwards.
float solveTwoBone(const LimbBones& bones, const Vec3& target, const Vec3& pole, float weight = 1);

} // namespace engine
