/*
 * Moves the camera a fraction of the way to its target on each physics step; without a target it
 * stays where it is.
 */
#include "game/combat/FollowTargetCamera.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/combat/PlayerController.h"

void FollowTargetCamera::SetPlayer(Heliwing::Controllers::PlayerController* player) {
    Target = player ? &player->object() : nullptr;
}

void FollowTargetCamera::DeletePlayer(Heliwing::Controllers::PlayerController* /*player*/) { Target = nullptr; }

void FollowTargetCamera::fixedUpdate() {
    engine::Object* target = Target.get();
    if (!target) return;
    const float dt = time().deltaTime();
    engine::Vec3 heading = target->transform().rotation() * engine::math::forward;
    heading.y = 0;
    // A target pointing straight up or down has no horizontal heading, and normalizing a zero
    // vector would fail, so world forward is used.
    heading = glm::length(heading) > 0 ? glm::normalize(heading) : engine::math::forward;
    // With force 5 and a 0.02 s step, a tenth of the remaining distance is covered.
    transform().setPosition(engine::math::lerp(transform().position(), target->transform().position(), PositionFolowForce * dt));
    transform().setRotation(
        engine::math::slerp(transform().rotation(), engine::math::lookRotation(heading), RotationFolowForce * dt));
}
