// Tells the player's car where the way goes on, from the course its recovery follows: the point
// a little ahead of how far along it the car has got (further ahead the faster it goes). The car
// eases off a turn held on past that way (VehicleController::overshootEase), so a child's late
// hands swing it a little past the road instead of round into a weave or a wall.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace kits::vehicles {
class VehicleController;
}
class VehicleRecovery;

class CourseWayAhead : public engine::Behaviour {
public:
    engine::Ref<kits::vehicles::VehicleController> vehicle;
    engine::Ref<VehicleRecovery> recovery;
    // Metres ahead along the course, and more per m/s of speed.
    float lookAhead = 4.0f;
    float lookAheadPerSpeed = 0.4f;
    // Further than this (m) from the course line there is no way ahead to ease toward.
    float offWay = 4.0f;

protected:
    void fixedUpdate() override;
};
