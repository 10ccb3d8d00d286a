// The course line of a level as empty markers in the scene, "Route" + N with children W1, W2, ...
// in driving or flying order, for anything that plays the level the way it is meant (the
// autopilot) to find without reading the level tables.
#pragma once

#include <vector>

#include "engine/core/Host.h"

namespace scenes::levels {

void buildRouteMarkers(engine::Host& host, engine::Object& root, int level, const std::vector<engine::Vec3>& route);

} // namespace scenes::levels
