/*
 * Bends a limb by working out where its middle joint belongs in the plane of the goal and the
 * pole, then turning the upper bone and after it the lower one. Each turn takes the bone from the
 * direction it has now to the one it needs. The order matters: the lower and end positions are
 * read again after the first turn, so the second starts from where that left them.
 */
#include "engine/animation/TwoBoneIK.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {
namespace {

// A direction across `axis`, from `preferred` if it has any part across it, else `fallback`.
Vec3 across(const Vec3& axis, const Vec3& preferred, const Vec3& fallback) {
    for (const Vec3& candidate : {preferred, fallback}) {
        // Removes the part along the axis, which must have unit length for this to leave a
        // perpendicular.
        const Vec3 side = candidate - axis * glm::dot(candidate, axis);
        if (glm::dot(side, side) > 1e-8f) return glm::normalize(side);
    }
    // Anything perpendicular will do.
    const Vec3 any = std::abs(axis.x) < 0.9f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    return glm::normalize(glm::cross(axis, glm::cross(any, axis)));
}

void turnBone(Transform& bone, const Vec3& fromDirection, const Vec3& toDirection) {
    bone.setRotation(glm::normalize(math::fromToRotation(fromDirection, toDirection) * bone.rotation()));
}

} // namespace

float solveTwoBone(const LimbBones& bones, const Vec3& target, const Vec3& pole, float weight) {
    if (!bones.complete()) return 0;
    weight = std::clamp(weight, 0.0f, 1.0f);
    const Vec3 a = bones.upper->position();
    const Vec3 b = bones.lower->position();
    const Vec3 c = bones.end->position();
    const Vec3 goal = c + (target - c) * weight;
    if (weight <= 0) return glm::length(target - c);

    const float upperLength = glm::length(b - a);
    const float lowerLength = glm::length(c - b);
    if (upperLength < 1e-6f || lowerLength < 1e-6f) return glm::length(target - c);
    const Vec3 toGoal = goal - a;
    const float goalDistance = glm::length(toGoal);
    // A whisker short of straight keeps the bend plane defined from frame to frame.
    const float reach = upperLength + lowerLength;
    const float minReach = std::abs(upperLength - lowerLength);
    // The lower bound also keeps the distance above zero for bones of equal length, since it is a
    // divisor below. Bones of 0.5 and 0.4 with a goal 2 away give 0.899991.
    const float distance = std::clamp(goalDistance, minReach + 1e-4f * reach, reach * (1 - 1e-5f));
    const Vec3 axis = goalDistance > 1e-6f ? toGoal / goalDistance : glm::normalize(c - a);

    // Law of cosines at the upper joint.
    const float cosUpper = std::clamp((upperLength * upperLength + distance * distance - lowerLength * lowerLength) /
                                          (2 * upperLength * distance),
                                      -1.0f, 1.0f);
    const float sinUpper = std::sqrt(std::max(0.0f, 1 - cosUpper * cosUpper));
    const Vec3 bend = across(axis, pole, b - a);
    // With bones of 3 and 4 and a distance of 5, the cosine is 0.6 and the sine 0.8, so the joint
    // lies 1.8 along the axis and 2.4 to the bend side.
    const Vec3 middle = a + upperLength * (cosUpper * axis + sinUpper * bend);

    turnBone(*bones.upper, b - a, middle - a);
    const Vec3 newMiddle = bones.lower->position();
    const Vec3 reachable = a + axis * distance;
    turnBone(*bones.lower, bones.end->position() - newMiddle, reachable - newMiddle);
    return glm::length(target - bones.end->position());
}

} // namespace engine
