// The three places of the helicopter scene, seen from a toy helicopter a few metres up: 0 a
// child's bedroom (bed, wardrobe, desk, rug, toy shelf), 1 a sandy beach (sea, sunshade,
// towels, buckets, a lighthouse), 2 a snowy hill (snow field, pine forest edge, a cabin, a
// sledge). Each is a root "Environment" + N, built hidden; the level set-up switches one on.
// The floor of each is tagged "Ground"; the decorations keep to the edges, clear of the courses.
#pragma once

#include <array>

#include "engine/core/Host.h"
#include "scenes/heli/HeliLevels.h"

namespace scenes::levels {

std::array<engine::Object*, kHeliEnvironments> buildHeliEnvironments(engine::Host& host);

} // namespace scenes::levels
