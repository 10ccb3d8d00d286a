/*
 * On each IK pass sets how strongly the goals override the animation, then copies the target
 * points' world positions and rotations into them. The animator it drives is taken from `player`
 * in awake and kept.
 */
#include "game/effects/IKControl.h"

#include "engine/core/Object.h"

using engine::AvatarIKGoal;

void IKControl::awake() {
    // `player` must be assigned before awake; otherwise `animator` stays as the scene set it.
    if (engine::Object* figure = player.get()) animator = figure->getComponent<engine::Animator>();
}

void IKControl::onAnimatorIK(int /*layer*/) {
    engine::Animator* a = animator.get();
    engine::Object* figure = player.get();
    engine::Animator* own = figure ? figure->getComponent<engine::Animator>() : nullptr;
    // Goals are written only while the figure's present animator is active and enabled.
    if (!a || !own || !own->isActiveAndEnabled()) return;
    if (!ikActive) {
        a->setIKPositionWeight(AvatarIKGoal::RightHand, 0);
        a->setIKRotationWeight(AvatarIKGoal::RightHand, 0);
        return;
    }
    for (AvatarIKGoal goal : {AvatarIKGoal::RightHand, AvatarIKGoal::LeftHand, AvatarIKGoal::RightFoot,
                              AvatarIKGoal::LeftFoot}) {
        // Weight 1 lets the goal fully override the animated pose.
        a->setIKPositionWeight(goal, 1);
        a->setIKRotationWeight(goal, 1);
    }
    const std::pair<AvatarIKGoal, const engine::Ref<engine::Object>*> points[] = {
        {AvatarIKGoal::LeftHand, &IKPoints.leftHand},
        {AvatarIKGoal::RightHand, &IKPoints.rightHand},
        {AvatarIKGoal::RightFoot, &IKPoints.rightFoot},
        {AvatarIKGoal::LeftFoot, &IKPoints.leftFoot},
    };
    for (const auto& [goal, point] : points) {
        // Points are read anew on each pass, so limbs follow moving objects; a missing point is
        // skipped.
        if (engine::Object* p = point->get()) {
            a->setIKPosition(goal, p->transform().position());
            a->setIKRotation(goal, p->transform().rotation());
        }
    }
}
