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

struct BoatTuning {
    // Hull points in the boat's own frame where buoyancy acts (keel corners, bow, stern).
    std::vector<engine::Vec3> hullPoints = {{-0.7f, -0.2f, 1.4f}, {0.7f, -0.2f, 1.4f},  {-0.8f, -0.2f, 0},
                                            {0.8f, -0.2f, 0},     {-0.7f, -0.2f, -1.4f}, {0.7f, -0.2f, -1.4f},
                                            {0, -0.25f, 2.1f},    {0, -0.25f, -1.9f}};
    // How deep the hull points sit at rest (m): the buoyancy spring is set from it.
    float restDepth = 0.25f;
    // Deepest a point counts: pushing a boat further under gives no more lift.
    float maxDepth = 0.8f;
    // Vertical damping at each point, as a share of the critical damping.
    float heaveDamping = 0.35f;
    // Drag per unit of mass in water, along the keel and across it (1/s).
    float dragForward = 0.12f;
    float dragSideways = 2.6f;
    float dragVertical = 1.4f;
    // Angular drag in water (1/s), roll and pitch damped harder than yaw.
    float angularDragYaw = 1.6f;
    float angularDragRollPitch = 3.0f;
    // Forward thrust per unit of mass at full throttle (m/s^2) and reverse share.
    float thrust = 7.5f;
    float reverseShare = 0.4f;
    // Yaw acceleration (rad/s^2) at full rudder: a base that turns it slowly at rest plus a
    // part that grows with speed.
    float rudderBase = 0.6f;
    float rudderPerSpeed = 0.22f;
    // Braking drag per unit of mass (1/s) at full brake.
    float brakeDrag = 1.2f;
    // Bank into turns (degrees-ish lean torque share).
    float bankIntoTurn = 0.25f;
    // Where thrust pushes, in the boat's frame (at the stern, at the height of the hull's centre).
    engine::Vec3 sternPoint{0, 0, -1.8f};
};

class BoatController : public VehicleController {
public:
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
