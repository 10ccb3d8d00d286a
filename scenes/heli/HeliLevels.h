// The layouts of the helicopter scene's levels as data: where the helicopter and the follow
// camera start, the flight line a pilot follows from the start to the goal (a 3-D polyline at
// flying height), the rings and the checkpoint chain on it, toy blocks on the floor that count
// as ground (some of them fall apart when touched), the enemy turrets, and the goal zone.
// Positions are world metres with the floor at y = 0; yaw is degrees about y, 0 facing +z and
// 90 facing +x. Each level's ceiling comes from the flight model's lift limits (level 2: 6.8 m,
// 5: 6.5 m, 8: 15.2 m, 11: 6.2 m), so every ring sits below its level's ceiling. Past the start
// the line keeps 4 m or more above the floor: flying forward sits about a metre below the hover,
// and C let go a moment late must still leave the helicopter clear of the last metre above the
// ground, where it cannot steer. No course's goal lies straight ahead of its start.
#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace scenes::levels {

struct HeliPose {
    engine::Vec3 position;
    float yaw = 0;
};

// A toy block on the floor, tagged "Ground": touching it ends the level.
struct GroundBlock {
    engine::Vec3 centre;
    engine::Vec3 size{2, 2, 2};
    engine::Color colour{1, 1, 1, 1};
    // Falls apart with a bang when the helicopter touches it (and shows on the radar).
    bool breaks = false;
};

enum class TurretKind { Rockets, Guns };

struct TurretSpot {
    // On the floor.
    engine::Vec3 position;
    TurretKind kind = TurretKind::Guns;
    // How far it sees the helicopter.
    float range = 22;
};

struct HeliGoal {
    engine::Vec3 centre;
    engine::Vec3 size{8, 8, 3};
};

struct HeliLevel {
    int level = 0;
    // The environment the set-up switches on (0 bedroom, 1 beach, 2 snowy hill).
    int environment = 0;
    // The spawn point (a landing pad stands below it when it is low).
    HeliPose start;
    // The follow camera's start: its rig at this pose, the view behind and above it.
    HeliPose camera;
    // The flight line through every ring and checkpoint to the goal; nothing solid lies on it.
    std::vector<engine::Vec3> route;
    // Counted rings in order; the last entry is the final ring, which does not count.
    std::vector<engine::Vec3> rings;
    // "CheckPoints" + level: CP1, CP2, ... in order; CP1 shows from the start, each ring
    // collected shows the next.
    std::vector<engine::Vec3> checkpoints;
    std::vector<GroundBlock> blocks;
    std::vector<TurretSpot> turrets;
    HeliGoal goal;
};

// The helicopter scene's levels: 2, 5, 8 and 11.
const std::vector<HeliLevel>& heliLevels();
// nullptr for a level the helicopter scene does not play.
const HeliLevel* heliLevel(int level);

inline constexpr int kHeliEnvironments = 3;
// The radar's range scale: enemies within about a third of it show as icons.
inline constexpr float kRadarDistance = 100;

} // namespace scenes::levels
