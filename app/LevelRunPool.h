// Plays single levels headless, each in a fresh process of its own (the game keeps one play state
// per process), several at a time: every run starts from a new host with the level open, on a
// save in memory, so no run sees another's progress and the same run gives the same result.
#pragma once

#include <functional>
#include <vector>

#include "game/autopilot/Autopilot.h"
#include "game/autopilot/LevelRun.h"

namespace app {

struct LevelPlay {
    int level = 1;
    autopilot::AutopilotOptions options;
};

// What came back from one play; `crashed` when its process died without a result.
struct LevelPlayResult {
    LevelPlay play;
    autopilot::LevelRun run;
    bool crashed = false;
};

// Plays one level in this process on a fresh host and returns the run.
autopilot::LevelRun playLevelHere(int level, const autopilot::AutopilotOptions& options);

// Plays each of `plays`, `jobs` processes at a time; results in the order of `plays`.
// `progress` hears of each finished play (done, of total).
std::vector<LevelPlayResult> playInProcesses(const std::vector<LevelPlay>& plays, int jobs,
                                             const std::function<void(int, int)>& progress = {});

} // namespace app
