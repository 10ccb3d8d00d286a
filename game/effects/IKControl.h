// Pins a humanoid figure's hands and feet to four target points during the animation
// system's IK pass, so its limbs stay on scene objects whatever its animation does. Whether
// they are pinned is fixed by `ikActive` for the scene.
#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class IKControl : public engine::Behaviour {
public:
    struct IKPointsClass {
        engine::Ref<engine::Object> rightHand;
        engine::Ref<engine::Object> leftHand;
        engine::Ref<engine::Object> rightFoot;
        engine::Ref<engine::Object> leftFoot;
    };

    engine::Ref<engine::Animator> animator;
    bool ikActive = false;
    float RestTime = 5;
    IKPointsClass IKPoints;
    engine::Ref<engine::Object> player;
    float timer = 0, steer = 0, speed = 0, groundedTime = 0;
    bool grounded = true;

protected:
    void awake() override;
    void onAnimatorIK(int layer) override;
};
