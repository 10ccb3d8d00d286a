// The follow camera: eases toward the player helicopter's position and turns to its heading,
// ignoring the helicopter's pitch and roll.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/combat/IPlayerGhost.h"

class FollowTargetCamera : public engine::Behaviour, public Heliwing::Controllers::IPlayerGhost {
public:
    engine::Ref<engine::Object> Target;
    float PositionFolowForce = 5;
    float RotationFolowForce = 5;

    void SetPlayer(Heliwing::Controllers::PlayerController* player) override;
    void DeletePlayer(Heliwing::Controllers::PlayerController* player) override;

protected:
    void fixedUpdate() override;
};
