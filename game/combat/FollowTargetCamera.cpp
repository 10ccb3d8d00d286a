#include "game/combat/FollowTargetCamera.h"

#include <glm/geometric.hpp>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/combat/PlayerController.h"

void FollowTargetCamera::SetPlayer(Heliwing::Controllers::PlayerController* player) {
    Target = player ? &player->object() : nullptr;
}

void FollowTargetCamera::DeletePlayer(Heliwing::Controllers::PlayerController*) { Target = nullptr; }

void FollowTargetCamera::fixedUpdate() {
    engine::Object* target = Target.get();
    if (!target) return;
    const float dt = time().deltaTime();
    engine::Vec3 d = target->transform().rotation() * engine::math::forward;
    d.y = 0;
    d = glm::length(d) > 0 ? glm::normalize(d) : engine::math::forward;
    engine::Transform& self = transform();
    self.setPosition(engine::math::lerp(self.position(), target->transform().position(), PositionFolowForce * dt));
    self.setRotation(engine::math::slerp(self.rotation(), engine::math::lookRotation(d), RotationFolowForce * dt));
}
