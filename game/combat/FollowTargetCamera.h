// The follow camera of the helicopter scene: every physics step its object eases toward the
// player helicopter's position and turns toward the helicopter's heading, level with the ground
// (the helicopter's pitch and roll never tilt it). The view itself hangs off this object.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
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
