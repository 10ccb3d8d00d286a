// The helicopter scene's radar: "Radar" (switched with the player's helicopter) holding
// "RadarCamera" (a second camera with the `RadarSystem`, drawn into the 200 x 200 pixel square
// at the bottom left) and "RadarCanvas" (pixel-sized, over that square): "Backgroung" (the frame),
// "Compass", "PlayerView" (the main view's direction) and "Root" (the enemies' icons and edge
// arrows). Built active, so the radar registers itself before the level's enemies come; the
// spawn hub switches it off and on with the player's helicopter.
#pragma once

#include "engine/core/Host.h"

namespace Heliwing::Radar {
class RadarSystem;
}

namespace scenes {

Heliwing::Radar::RadarSystem& buildRadar(engine::Host& host, float radarDistance);

} // namespace scenes
