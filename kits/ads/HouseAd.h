// A house ad: with no ad network configured, the local network advertises the makers' own games
// instead of showing empty placards: a friendly picture and the game's name.
#pragma once

#include <string>

#include "engine/render/Sprite.h"

namespace kits::ads {

struct HouseAd {
    std::string name;
    engine::SpritePtr picture;
};

} // namespace kits::ads
