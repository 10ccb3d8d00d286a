// The radar's sprites for one kind of enemy: the icon inside the range, the arrow at the edge.
#pragma once

#include "engine/render/Sprite.h"
#include "game/combat/RadarTargetType.h"

namespace Heliwing::Radar {

struct RadarTypeInfo {
    RadarTargetType Type = RadarTargetType::Simple;
    engine::SpritePtr Icon;
    engine::SpritePtr ArrowIcon;
};

} // namespace Heliwing::Radar
