/*
 * Turns action codes into flight state that outlives the step, and that state into motion of the
 * body. ApplyPhysicActions changes the engine force, lift force and hMove; ProcessingPhysics then
 * runs lift, move and tilt from them. Ground contact flows the other way: the ray in LiftStep sets
 * isOnGround, which the next ApplyPhysicActions reads to refuse directions and turns.
 * InitializeModel sets the starting forces, and without usable settings both passes return before
 * changing anything.
 */
#include "game/combat/HelicopterPhysicsModel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Host.h"
#include "engine/physics/Physics.h"
#include "game/progress/_PlayerPrefs.h"

namespace Heliwing::PhysicsModel {
namespace {

constexpr float gravityPull = -9.8f;
constexpr float groundRayLength = 300;
constexpr float turnTorque = 0.65f * 5;
constexpr float forwardDrive = 180;
// Negative because hMove.y is negative when going back: -0.4 * -50 gives 20, which MoveStep then
// applies as a push of -20 * ev * m.
constexpr float backwardDrive = -50;

bool contains(const ActionList& actions, ActionCode code) {
    return std::find(actions.begin(), actions.end(), code) != actions.end();
}

// The stabilising pull of one axis: toward 0 by one step length.
float pullBack(float value, float dt) {
    if (value > 0) return -dt;
    if (value < 0) return dt;
    return 0;
}

} // namespace

HelicopterPhysicSettings* HelicopterPhysicsModel::settings() const {
    auto* s = dynamic_cast<HelicopterPhysicSettings*>(PhysicSettings.get());
    if (!s) setupFaults_.error("No compatible type");
    return s;
}

float HelicopterPhysicsModel::EngineValue() const {
    const HelicopterPhysicSettings* s = settings();
    // A maximum of 0 would otherwise divide by zero.
    if (!s || s->EngineForceMax == 0) return 0;
    return engineForce / s->EngineForceMax;
}

void HelicopterPhysicsModel::SetEngineForce(float value) {
    const HelicopterPhysicSettings* s = settings();
    // Without usable settings there is no cap and the value is stored as given.
    engineForce = s && value > s->EngineForceMax ? s->EngineForceMax : value;
}

void HelicopterPhysicsModel::InitializeModel(engine::Object& model) {
    PlayerPhysicsModel::InitializeModel(model);
    InitStartState();
}

void HelicopterPhysicsModel::InitStartState() {
    SetEngineForce(60);
    // Not passed through the level cap, so a start value has to stay below it: 23 against 25 on
    // level 8, 13 against at least 16 on the other capped levels.
    currentHeightForce = _PlayerPrefs::GetCurrentLevelNumber() == 8 ? 23.0f : 13.0f;
}

void HelicopterPhysicsModel::ClampHeightForceToLevel() {
    float ceiling = -1;
    switch (_PlayerPrefs::GetCurrentLevelNumber()) {
    case 2: ceiling = 16.6f; break;
    case 5: ceiling = 16.3f; break;
    case 8: ceiling = 25.0f; break;
    case 11: ceiling = 16.0f; break;
    // Levels not listed have no cap on the lift force.
    default: return;
    }
    currentHeightForce = std::min(currentHeightForce, ceiling);
}

void HelicopterPhysicsModel::ApplyPhysicActions(const ActionList& actions) {
    HelicopterPhysicSettings* s = settings();
    if (!s) return;
    const float dt = time().deltaTime();
    const float ev = EngineValue();
    engine::Rigidbody* body = Model.get();
    const float m = body ? body->mass() : 0.0f;
    auto push = [&](const engine::Vec3& localForce) {
        if (body) body->addRelativeForce(localForce);
    };
    auto twist = [&](float torqueAboutUp) {
        if (body) body->addRelativeTorque({0, torqueAboutUp, 0});
    };

    // Both axes start as a pull toward 0, and a direction code replaces that pull instead of
    // adding to it. With opposite codes in one list, the later one wins. A held key moves its axis
    // by dt per step, so going from 0 to 1 takes about one second.
    float x = pullBack(hMove.x, dt);
    float y = pullBack(hMove.y, dt);
    // Settled before the loop, so the place of SlowTransform in the list does not matter to the
    // direction codes.
    isSlowTransform = contains(actions, ActionCode::SlowTransform);

    for (ActionCode code : actions) {
        switch (code) {
        case ActionCode::SpeedUpPressed:
            // Scaled by the engine fraction: with the engine at 0 the lift force cannot be changed
            // in either direction.
            currentHeightForce += s->HeightForceUpStep * ev;
            ClampHeightForceToLevel();
            break;
        case ActionCode::SpeedDownPressed:
            currentHeightForce -= s->HeightForceDownStep * ev;
            if (currentHeightForce < 0) currentHeightForce = 0;
            break;
        case ActionCode::ForwardPressed:
            // On the ground the code is ignored and the pull toward 0 stays in effect.
            if (isOnGround) break;
            if (isSlowTransform) push({0, 0, std::max(0.0f, s->SlowFBForce * m * ev)});
            y = dt;
            forward = true;
            backward = false;
            break;
        case ActionCode::BackPressed:
            if (isOnGround) break;
            if (isSlowTransform) push({0, 0, -std::max(0.0f, s->SlowFBForce * m * ev)});
            y = -dt;
            forward = false;
            backward = true;
            break;
        case ActionCode::LeftPressed:
            if (isOnGround) break;
            if (isSlowTransform) push({-(s->SlowLRForce * ev * m), 0, 0});
            x = -dt;
            break;
        case ActionCode::RightPressed:
            if (isOnGround) break;
            if (isSlowTransform) push({s->SlowLRForce * ev * m, 0, 0});
            x = dt;
            break;
        case ActionCode::TurnLeftPressed:
            if (!isOnGround) twist(m * -turnTorque);
            break;
        case ActionCode::TurnRightPressed:
            if (!isOnGround) twist(m * turnTorque);
            break;
        case ActionCode::EngineUpSpeedPressed:
            SetEngineForce(engineForce + s->EngineUpStep);
            break;
        case ActionCode::EngineDownSpeedPressed:
            SetEngineForce(engineForce - s->EngineDownStep);
            // SetEngineForce has no lower bound, so the floor is kept here.
            if (engineForce < 0) engineForce = 0;
            break;
        default:
            break;
        }
    }

    hMove.x += x;
    hMove.y += y;
    // The slow bound limits both axes, and it takes hold at once: with 0.1, an hMove.x of 0.8
    // drops to 0.1 in the first slow step. It must not be negative, or std::clamp gets its limits
    // reversed.
    const float bound = isSlowTransform ? s->SlowLRAngleSensitive : 1.0f;
    hMove.x = std::clamp(hMove.x, -bound, bound);
    hMove.y = std::clamp(hMove.y, -bound, bound);
}

void HelicopterPhysicsModel::ProcessingPhysics() {
    HelicopterPhysicSettings* s = settings();
    engine::Rigidbody* body = Model.get();
    if (!s || !body) return;
    const float dt = time().deltaTime();
    LiftStep(*s, *body, dt);
    // In a slow step the pushes come from ApplyPhysicActions instead, and hTurn keeps its value
    // until the next normal step.
    if (!isSlowTransform) MoveStep(*s, *body, dt);
    TiltStep(*s, *body, dt);
}

void HelicopterPhysicsModel::LiftStep(HelicopterPhysicSettings& s, engine::Rigidbody& body, float dt) {
    const engine::Transform& t = body.object().transform();
    const engine::Vec3 origin = t.position();
    auto hit = host().service<engine::Physics>().raycast(origin, -t.up(), groundRayLength, s.GroundLayerMask);
    // The ray follows the body's own down axis, so tilt affects the distance. On a miss the last
    // distance, point and ground flag are kept.
    if (hit) {
        distanceToGround = hit->distance;
        pointToGround = hit->point;
        isOnGround = hit->distance < 1;
    }
    const float m = body.mass();
    const float ev = EngineValue();
    const float h = origin.y;
    // The lift fades from full at height 0 to nothing at currentHeightForce.
    const float ratio = currentHeightForce > 0 ? engine::math::clamp01(h / currentHeightForce) : 1.0f;
    // Between height 0 and currentHeightForce this is simply the force minus the height, so lift
    // balances gravity at currentHeightForce - 9.8 / ev. With 13 and full engine the hover height
    // is 3.2; above it v is negative and the body sinks back. Mass scales the speed, not that
    // height.
    const float up = currentHeightForce * (1 - ratio);
    const float v = up * m * ev + m * gravityPull;
    // The whole velocity, not only its vertical part: what the move step pushed lasts one step.
    body.setVelocity({0, v * dt, 0});
}

void HelicopterPhysicsModel::MoveStep(HelicopterPhysicSettings& s, engine::Rigidbody& body, float dt) {
    const float m = body.mass();
    const float ev = EngineValue();
    // Forward motion weakens the turn. With a sensitivity of 1.5, hMove.y = 0.5 gives lerp(1.5,
    // 1.0, 0.5) = 1.25 and hMove.y = 1 gives 0.5; at rest or going back it stays 1.5.
    const float f = engine::math::lerp(s.TurnForceSensitivity, s.TurnForceSensitivity - std::fabs(hMove.y),
                                       std::max(0.0f, hMove.y));
    hTurn = engine::math::lerp(hTurn, hMove.x * f, dt);
    body.addRelativeTorque({0, hTurn * m, 0});
    // The flag remembers the last accepted direction, so the push fades with hMove.y after the key
    // is released. After a switch from back to forward there is no push until hMove.y rises above
    // 0.
    if (forward)
        body.addRelativeForce({0, 0, std::max(0.0f, hMove.y * forwardDrive * ev * m)});
    else
        body.addRelativeForce({0, 0, -std::max(0.0f, hMove.y * backwardDrive * ev * m)});
}

void HelicopterPhysicsModel::TiltStep(HelicopterPhysicSettings& s, engine::Rigidbody& body, float dt) {
    hTilt.x = engine::math::lerp(hTilt.x, hMove.x * s.LRTiltAngle, dt);
    hTilt.y = engine::math::lerp(hTilt.y, hMove.y * s.FBTiltAngle, dt);
    engine::Transform& t = body.object().transform();
    // The current yaw is read and written back, so only pitch and roll are replaced and the turn
    // made by the torques is kept.
    t.setLocalEulerAngles({hTilt.y, t.localEulerAngles().y, -hTilt.x});
}

} // namespace Heliwing::PhysicsModel
