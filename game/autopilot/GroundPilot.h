// Drives a car or a boat the way a child does, with the player's controls only: steers toward a
// point a little ahead on the way (a course's route markers, or a race's position sensors lap
// after lap), eases off before sharp bends, waits for a dummy enemy about to cross the way, and
// backs out when it has been stuck against something. It reads where things are and never
// moves anything itself.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/autopilot/LevelPilot.h"
#include "game/autopilot/PilotControls.h"
#include "game/autopilot/RouteLine.h"

namespace engine {
class Host;
class Object;
} // namespace engine

namespace autopilot {

class ChildModel;

struct DriveStyle {
    // Fraction of the speeds below it keeps (an ordinary drive dawdles).
    float cruise = 1.0f;
    // Speeds it aims at on the straight, in a bend and in a sharp bend (m/s); a race is driven
    // flat out on the straight.
    float straight = 9.5f;
    float bend = 7.0f;
    float sharpBend = 5.0f;
    // How far ahead on the way it aims: metres, and metres more per m/s of speed.
    float lookAhead = 2.0f;
    float lookAheadPerSpeed = 0.35f;
    // Waits for enemies crossing the way.
    bool careful = true;
    DriveWith with = DriveWith::Keys;
};

class GroundPilot : public LevelPilot {
public:
    // Without `controls` it holds the player's controls with perfect hands. With a `child` it
    // sees the way as that child does (its heading error; steering by eye if that is its way).
    GroundPilot(engine::Host& host, engine::Object& vehicle, RouteLine route, DriveStyle style = {},
                std::unique_ptr<PilotControls> controls = nullptr, const ChildModel* child = nullptr);

    // Looks, decides and holds the controls for the next frame; `dt` is the frame's game time.
    void step(float dt) override;
    // Other racers it steers round when it comes up behind them, as a child overtakes.
    void keepClearOf(std::vector<engine::Ref<engine::Object>> rivals) { rivals_ = std::move(rivals); }
    // What it decided last.
    const DriveCommand& command() const { return command_; }
    const RouteLine& route() const { return route_; }
    void release() override;
    engine::Object* vehicle() const override { return &vehicle_; }
    float progress() const override { return route_.progress(); }

private:
    bool enemyAhead(engine::Vec3 pos, float speed, float dt);
    engine::Vec3 dodge(engine::Vec3 pos, engine::Vec3 forward) const;
    float speedOf() const;
    void findWayAgain(engine::Vec3 pos);
    DriveCommand byEye(float error);

    engine::Host& host_;
    engine::Object& vehicle_;
    RouteLine route_;
    DriveStyle style_;
    std::unique_ptr<PilotControls> controls_;
    const ChildModel* child_;
    bool eyeSteering_ = false;
    DriveCommand command_;
    std::map<const engine::Object*, engine::Vec3> lastSeen_;
    std::vector<engine::Ref<engine::Object>> rivals_;
    // Game seconds it has wanted to go on but got no further than `stuckMark_` along the way,
    // and the backing-out time left.
    float stuckFor_ = 0;
    float stuckMark_ = 0;
    engine::Vec3 lastPos_{0, 0, 0};
    RouteLine routeAtStart_;
    float backingFor_ = 0;
    float backSteer_ = 0;
};

// The way through a car level: its route markers ("Route" + level, children W1, W2, ...).
RouteLine courseRoute(engine::Host& host, int level);
// The way round a race: its position sensors in order, lap after lap, `laps` times and once
// more so the line runs on past the finish.
RouteLine raceRoute(engine::Host& host, int laps);
// The race's other racers (everyone the race's register ranks but `player`).
std::vector<engine::Ref<engine::Object>> raceRivals(engine::Host& host, const engine::Object& player);

} // namespace autopilot
