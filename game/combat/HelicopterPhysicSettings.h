// The helicopter's flight tuning. Several values are carried for the scene but not read by the
// flight model (TurnForce, ForwardForce, RotateForceSensitivity, MaxHeigthUpForce,
// SlowFBAngleSensitive).
#pragma once

#include <cstdint>

#include "engine/physics/Layers.h"
#include "game/combat/PhysicSettings.h"

namespace Heliwing::PhysicsModel {

class HelicopterPhysicSettings : public PhysicSettings {
public:
    float TurnForce = 3;
    float ForwardForce = 15;
    float TurnForceSensitivity = 1.5f;
    float RotateForceSensitivity = 1.3f;
    float FBTiltAngle = 20;
    float LRTiltAngle = 30;
    float MaxHeigthUpForce = 100;
    float EngineForceMax = 60;
    float HeightForceUpStep = 0.2f;
    float HeightForceDownStep = 0.22f;
    float EngineUpStep = 0.2f;
    float EngineDownStep = 0.5f;
    float SlowFBAngleSensitive = 0.1f;
    float SlowLRAngleSensitive = 0.1f;
    float SlowFBForce = 8;
    float SlowLRForce = 3;
    std::uint32_t GroundLayerMask = engine::Layers::bit(0);
};

} // namespace Heliwing::PhysicsModel
