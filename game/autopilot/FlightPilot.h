// Flies the helicopter the way a child at the keyboard does: climbs to each point's height with
// the lift keys (Space / C), turns toward the next point of the level's flight line (Q / E) and
// flies on with W when facing it, through the rings and checkpoints to the goal. It picks the
// homing missiles with the mouse wheel; when the pursuit alarm says a turret tracks it, it turns
// toward that turret (flying on with W when facing it) and fires (left Ctrl) once the lock marker
// sits on it, then resumes the course while the magazine reloads. It reads where things are, the
// alarm relay, the lock and the flight read-outs the HUD shows, and never moves anything itself.
// A lost helicopter is replaced by the spawn hub; the pilot takes the new one on.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "game/autopilot/LevelPilot.h"
#include "game/autopilot/PilotControls.h"

namespace engine {
class Host;
} // namespace engine

namespace autopilot {

class ChildModel;

class FlightPilot : public LevelPilot {
public:
    // Without `controls` it holds the keys with perfect hands. With a `child` it judges the way
    // and its height as that child does (and steers by eye if that is the child's way).
    FlightPilot(engine::Host& host, std::vector<engine::Vec3> route, std::unique_ptr<PilotControls> controls = nullptr,
                const ChildModel* child = nullptr);

    void step(float dt) override;
    void release() override;
    engine::Object* vehicle() const override;
    float progress() const override { return static_cast<float>(next_); }
    // The flight-line point it is heading for.
    std::size_t waypoint() const { return next_; }
    bool firing() const { return firing_; }
    // Seconds spent so far turned away from the course toward tracking turrets.
    float engagedSeconds() const { return engagedSeconds_; }

private:
    // Means to let every key go (through the hands, so late if they are a child's).
    void letGo();
    bool reached(engine::Vec3 flat, std::size_t i) const;
    // The nearest turret the helicopter's alarm relay counts as tracking it, if it is worth
    // turning to now (missiles ready, time left for it); null otherwise.
    engine::Object* turretToEngage(engine::Object& helicopter, engine::Vec3 pos) const;
    // Turns the wheel one notch at a time until the homing missiles are the weapon in hand.
    void pickHomingMissiles(engine::Object& helicopter, double now);

    engine::Host& host_;
    std::unique_ptr<PilotControls> hands_;
    const ChildModel* child_;
    bool eyeTurning_ = false;
    std::vector<engine::Vec3> route_;
    std::size_t next_ = 1;
    float lastYaw_ = 0;
    double lastStep_ = 0;
    float rate_ = 0;
    bool hasLast_ = false;
    bool firing_ = false;
    double lastScroll_ = -1;
    float engagedSeconds_ = 0;
    int magazinesSpent_ = 0;
    bool wasEmpty_ = false;
};

} // namespace autopilot
