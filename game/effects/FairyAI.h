// Lets a character wander through the air: every few seconds it picks a random point in a box
// of the world and either heads for it playing its run clip or hovers playing its idle clip,
// always turning to face the point. It moves with its character controller, on game time.
#pragma once

#include <cstdint>
#include <string>

#include "engine/animation/Animation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/SeededRandom.h"

class FairyAI : public engine::Behaviour {
public:
    float Slip = 10;
    engine::Vec3 moveDirection{0, 0, 0};
    engine::Ref<engine::Animation> AnimationObject;
    float Speed = 3;
    float AiDelayMax = 10;
    float AiDelayMin = 1;
    engine::Vec3 targetPosition{0, 0, 0};
    std::string RunPose = "walk";
    std::string IdlePose = "idle";
    float minPositionX = 200, maxPostionX = 200;
    float minPositionY = 30, maxPostionY = 100;
    float minPositionZ = 200, maxPositionZ = 200;
    int state = 0;
    float timethink = 0;
    engine::Ref<engine::CharacterController> characterController;

    // The scene owns the randomness: it seeds each wanderer so a run plays the same every time.
    void seed(std::uint64_t value) { random_.reseed(value); }

protected:
    void start() override;
    void update() override;

private:
    void decide();
    float realIn(float lo, float hi);
    int wholeIn(int lo, int hi);
    engine::SeededRandom random_;
};
