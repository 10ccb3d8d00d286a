// The three boat race courses of "Boat Racing": level 3 (a gentle oval round an island),
// level 9 (a kidney with a chicane) and level 12 (a long double loop with hairpins).
#pragma once

#include "scenes/race/RaceLayout.h"

namespace scenes {

const RaceLayout& boatRaceLayout(int level);

} // namespace scenes
