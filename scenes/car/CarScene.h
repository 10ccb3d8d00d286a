// The car scene "RC Car OI": the shared gameplay screen, the four places, the content and start
// markers of the car levels (1, 4, 6, 7, 10), the player's toy car with its paint skins and
// enemy contact, and the chase camera.
#pragma once

#include <vector>

#include "engine/core/Host.h"
#include "engine/render/Texture.h"

namespace scenes {

void buildCarScene(engine::Host& host);

// The car's four paint skins: sunset red, racing blue with a stripe, green checks, orange dots.
std::vector<engine::TexturePtr> carSkins();

} // namespace scenes
