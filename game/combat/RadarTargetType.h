// The kinds of enemy the radar tells apart by their icons.
#pragma once

namespace Heliwing::Radar {

enum class RadarTargetType { Simple = 0, Building = 1, Turrel = 2, RocketTurrel = 3 };

} // namespace Heliwing::Radar
