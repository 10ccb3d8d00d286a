// Flies the helicopter the way a child at the keyboard does: climbs to each point's height with
// the lift keys (Space / C), turns toward the next point of the level's flight line (Q / E) and
// flies on with W when facing it, through the rings and checkpoints to the goal; and fires
// (left Ctrl) at a turret that comes into its sights. It reads where things are and the flight
// read-outs the HUD shows, and never moves anything itself. A lost helicopter is replaced by
// the spawn hub; the pilot takes the new one on.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "game/autopilot/LevelPilot.h"
#include "game/autopilot/PilotHands.h"

namespace engine {
class Host;
} // namespace engine

namespace autopilot {

class FlightPilot : public LevelPilot {
public:
    FlightPilot(engine::Host& host, std::vector<engine::Vec3> route);

    void step(float dt) override;
    void release() override;
    engine::Object* vehicle() const override;
    // The flight-line point it is heading for.
    std::size_t waypoint() const { return next_; }
    bool firing() const { return firing_; }

private:
    bool reached(engine::Vec3 flat, std::size_t i) const;
    bool turretInSights(engine::Vec3 pos, engine::Vec3 forward) const;

    engine::Host& host_;
    PilotHands hands_;
    std::vector<engine::Vec3> route_;
    std::size_t next_ = 1;
    float lastYaw_ = 0;
    double lastStep_ = 0;
    float rate_ = 0;
    bool hasLast_ = false;
    bool firing_ = false;
};

} // namespace autopilot
