/*
 * Maps each way a run can end to a fixed phrase; the string literals outlive any caller.
 */
#include "game/autopilot/LevelRun.h"

namespace autopilot {

const char* runEndName(RunEnd end) {
    switch (end) {
    case RunEnd::Won:
        return "won";
    case RunEnd::LostRace:
        return "lost the race";
    case RunEnd::TouchedGround:
        return "touched the ground";
    case RunEnd::HitByEnemy:
        return "hit by an enemy";
    case RunEnd::ShotDown:
        return "shot down";
    case RunEnd::Stuck:
        return "stuck";
    case RunEnd::GaveUp:
        return "gave up";
    }
    // Reached just for a value outside the enumerators, so the result is never null.
    return "?";
}

} // namespace autopilot
