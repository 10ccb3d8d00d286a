// The layouts of the car scene's levels as data: where the car starts, the course line a
// driver follows from the start to the goal, the rings, the checkpoint chain, speed pads, ramps,
// the dummy enemies' paths and the goal box. Positions are world metres on the ground (y = 0)
// unless said otherwise; yaw is degrees about y, 0 facing +z and 90 facing +x.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace scenes::levels {

// Height of the car's origin over the ground when its wheels stand on it.
inline constexpr float kCarStandHeight = 0.3f;

struct MarkerPose {
    engine::Vec3 position;
    float yaw = 0;
};

struct RampSpot {
    // The low edge's middle, on the ground.
    engine::Vec3 position;
    float yaw = 0;
    float length = 3;
    float width = 3;
    float height = 0.3f;
};

// A dummy enemy: a toy that rolls back and forth along its path (control points, y its height).
struct DummyPatrol {
    std::vector<engine::Vec3> points;
    // Metres per second along the path.
    float speed = 2;
    // Where along the path it starts, 0..1 of the way.
    float startAt = 0;
    // Its size: a ball of this radius.
    float radius = 0.5f;
};

struct GoalBox {
    engine::Vec3 centre;
    engine::Vec3 size{6, 3, 3};
};

struct CarLevel {
    int level = 0;
    MarkerPose start;
    // The course line from the start to the goal: every ring, checkpoint, pad and ramp lies on
    // it, nothing solid blocks it, and the scripted test drive follows it.
    std::vector<engine::Vec3> route;
    // Counted rings in order; the last entry is the final ring, which does not count.
    std::vector<engine::Vec3> rings;
    // "CheckPoints" + level: CP1, CP2, ... in order; CP1 shows from the start.
    std::vector<engine::Vec3> checkpoints;
    std::vector<MarkerPose> pads;
    std::vector<RampSpot> ramps;
    std::vector<DummyPatrol> enemies;
    GoalBox goal;
    // A toy road drawn along the route (the race circuit draws its own track).
    bool drawRoad = true;
};

// The car scene's levels: 1, 4, 6, 7 and 10.
const std::vector<CarLevel>& carLevels();
// nullptr for a level the car scene does not play.
const CarLevel* carLevel(int level);

// The environment each car level is played in (0 living room, 1 back garden, 2 park, 3 race
// circuit); the set-up controller switches it on.
inline constexpr int kCarEnvironments = 4;

} // namespace scenes::levels
