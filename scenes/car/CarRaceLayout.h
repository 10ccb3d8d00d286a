// Level 6's race on the car scene's race circuit (environment 3): the course along the asphalt
// oval, the opponents' cars, and the hook that adds the race to the car scene.
#pragma once

#include "engine/core/Host.h"
#include "scenes/race/RaceLayout.h"

class Game_Controller;

namespace scenes {

struct GameplayScreen;

const RaceLayout& carRaceLayout();

// Adds level 6's race to the car scene: the race read-outs, the player car's racing parts (the
// tracker's five switched on by the set-up in level 6 only), the run recorder, and the race under
// level 6's content root, whose goal it retires (the race ends at the finish, not at a goal).
void addCarRace(engine::Host& host, const GameplayScreen& screen, engine::Object& playerCar);

} // namespace scenes
