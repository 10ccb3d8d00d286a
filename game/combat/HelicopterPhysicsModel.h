// The helicopter's flight model. Not aerodynamics: the action list moves a few state values
// (engine force, lift force, a two-axis move state), and each physics step replaces the body's
// whole velocity (the horizontal part too) with a vertical one from a lift law that fades out with
// altitude, pushes and yaws the body for that one step, and tilts it for pitch and roll. Each helicopter
// level caps the lift force, so each has its own ceiling.
#pragma once

#include "engine/core/LogOnce.h"
#include "engine/core/Math.h"
#include "game/combat/HelicopterPhysicSettings.h"
#include "game/combat/PlayerPhysicsModel.h"

namespace Heliwing::PhysicsModel {

class HelicopterPhysicsModel : public PlayerPhysicsModel {
public:
    bool forward = false;
    bool backward = false;
    float engineForce = 0;
    float distanceToGround = 0;
    engine::Vec3 pointToGround{0, 0, 0};
    float currentHeightForce = 0;
    engine::Vec2 hMove{0, 0};
    engine::Vec2 hTilt{0, 0};
    float hTurn = 0;
    bool isOnGround = false;
    bool isSlowTransform = false;

    // The settings as the helicopter's kind; logs "No compatible type" (once for this model) and
    // answers null when they are of another kind (or missing), and the step that asked is skipped.
    HelicopterPhysicSettings* settings() const;
    // Engine force as a fraction of its maximum, 0 … 1; 0 without usable settings.
    float EngineValue() const;
    float EngineForce() const { return engineForce; }
    // Capped at EngineForceMax; no lower bound here.
    void SetEngineForce(float value);
    float DistanceToGround() const { return distanceToGround; }
    engine::Vec3 PointToGround() const { return pointToGround; }
    float CurrentHeightForce() const { return currentHeightForce; }

    void InitializeModel(engine::Object& model) override;
    using PlayerPhysicsModel::InitializeModel;
    void InitStartState();
    void ApplyPhysicActions(const ActionList& actions) override;
    void ProcessingPhysics() override;

private:
    void ClampHeightForceToLevel();
    void LiftStep(HelicopterPhysicSettings& s, engine::Rigidbody& body, float dt);
    void MoveStep(HelicopterPhysicSettings& s, engine::Rigidbody& body, float dt);
    void TiltStep(HelicopterPhysicSettings& s, engine::Rigidbody& body, float dt);

    // The settings are asked for several times a step; their fault is reported once.
    mutable engine::LogOnce setupFaults_;
};

} // namespace Heliwing::PhysicsModel
