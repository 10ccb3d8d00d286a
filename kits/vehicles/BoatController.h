// A toy boat on a rigid body: buoyancy springs at points of the hull over the scene's water,
// water drag (light along the keel, heavy across it) and angular drag while afloat, thrust at
// the stern and a rudder that turns it, so it bobs and rolls on the small waves. A wake of spray
// particles grows with its speed.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "kits/vehicles/VehicleController.h"

namespace engine {
class ParticleSystem;
}

namespace kits::vehicles {

class WaterSurface;

// Sized for a toy boat about 1.2 m long, 8 m/s flat out. Drag, thrust and rudder are per unit
// of mass (accelerations), so the handling does not depend on the body's mass.
struct BoatTuning {
    // Hull points in the boat's own frame where buoyancy acts (keel corners, bow, stern).
    std::vector<engine::Vec3> hullPoints = {{-0.2f, -0.1f, 0.45f}, {0.2f, -0.1f, 0.45f},  {-0.24f, -0.1f, 0},
                                            {0.24f, -0.1f, 0},     {-0.2f, -0.1f, -0.5f}, {0.2f, -0.1f, -0.5f},
                                            {0, -0.1f, 0.6f},      {0, -0.1f, -0.58f}};
    // How deep the hull points sit at rest (m): the buoyancy spring is set from it.
    float restDepth = 0.06f;
    // Deepest a point counts: pushing a boat further under gives no more lift.
    float maxDepth = 0.25f;
    // Vertical damping at each point, as a share of the critical damping.
    float heaveDamping = 0.5f;
    // Water drag (1/s) along the keel, across it and up and down.
    float dragForward = 0.5f;
    float dragSideways = 3.0f;
    float dragVertical = 1.0f;
    // Angular drag in water (1/s): roll and pitch damped harder than yaw.
    float angularDragYaw = 2.5f;
    float angularDragRollPitch = 4.0f;
    // Forward push at full throttle (m/s^2); reverse gets a share of it.
    float thrust = 4.0f;
    float reverseShare = 0.4f;
    // Yaw acceleration (rad/s^2) at full rudder: a base that turns it slowly at rest plus a
    // part that grows with speed.
    float rudderBase = 0.8f;
    float rudderPerSpeed = 0.5f;
    // Extra drag along the keel (1/s) at full brake.
    float brakeDrag = 1.5f;
    // Roll acceleration (rad/s^2 per m/s at full rudder) leaning it into the turn.
    float bankIntoTurn = 0.15f;
    // Where thrust pushes, in the boat's frame (at the stern).
    engine::Vec3 sternPoint{0, 0, -0.55f};
};

class BoatController : public VehicleController {
public:
    // The rudder already turns the hull through its yaw inertia, so held keys need a shorter
    // swing than a car's wheels.
    BoatController() { keySteering = KeySteeringTuning{.rampInSlow = 0.08f, .rampInFast = 0.2f, .rampOutSlow = 0.05f, .rampOutFast = 0.1f}; }

    BoatTuning tuning;
    // The water it floats on; found in the scene when not set.
    engine::Ref<WaterSurface> water;
    // The wake's spray; its emission follows the speed.
    engine::Ref<engine::ParticleSystem> wake;
    // Wake particles per second at 10 m/s.
    float wakeRate = 40;

    // How many hull points are in the water after the last step.
    int pointsInWater() const { return wet_; }

protected:
    void start() override;
    void drive(const DriveInput& input, float dt) override;
    void update() override;

private:
    int wet_ = 0;
};

} // namespace kits::vehicles
