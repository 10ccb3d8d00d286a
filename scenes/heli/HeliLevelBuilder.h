// Makes a helicopter level's objects from its table: the rings hanging at flying height, the
// checkpoint chain, the goal zone, the ground blocks and the turrets (each on the radar), under
// one root the level set-up switches on; and the level's spawn and camera markers.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Host.h"
#include "scenes/heli/HeliLevels.h"

namespace scenes::levels {

// The root "HeliLevel" + N, built inactive; it holds "CheckPoints" + N with children CP1, CP2, ...
engine::Object& buildHeliLevel(engine::Host& host, const HeliLevel& level);
// "HeliStart" + N / "HeliCamera" + N under `markers`: a pose as local position and rotation angles.
engine::Object& buildHeliMarker(engine::Host& host, engine::Transform& markers, const std::string& name,
                                const HeliPose& pose);

// The direction of flight at a point of the route: toward the route point after the nearest one.
float flightYaw(const std::vector<engine::Vec3>& route, const engine::Vec3& point);

} // namespace scenes::levels
