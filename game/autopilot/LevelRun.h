// What the autopilot saw of one level it played: the result as the game counted it, and where
// the vehicle ended up (to compare runs bit for bit).
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace autopilot {

// What ended a level's run.
enum class RunEnd {
    Won,
    // A race finished in another place than first.
    LostRace,
    // The helicopter touched the ground.
    TouchedGround,
    // A dummy enemy ran into the car.
    HitByEnemy,
    // The helicopter had been shot down (hit points gone) before the level was lost.
    ShotDown,
    // The vehicle got nowhere for a long while, and the player gave up.
    Stuck,
    // The level went on past the time the player gives it.
    GaveUp,
};

const char* runEndName(RunEnd end);

struct LevelRun {
    int level = 0;
    bool won = false;
    // Game seconds on the level clock at the end.
    float time = 0;
    // The level's par time in the scene (seconds).
    int par = 0;
    // Stars the result revealed (0 after a loss).
    int stars = 0;
    // Race levels: the place the player finished in (0 on courses).
    int place = 0;
    std::uint64_t frames = 0;
    double wallSeconds = 0;
    engine::Vec3 position{0, 0, 0};
    engine::Quat rotation{1, 0, 0, 0};
    // Why the run is not an ordinary result ("timed out", "stuck"), if so.
    std::string note;
    RunEnd end = RunEnd::Won;
    // Helicopters lost to hit points along the way (a new one comes from the spawn hub).
    int shotDown = 0;
    // Child players: how often the child panicked.
    int panics = 0;
};

} // namespace autopilot
