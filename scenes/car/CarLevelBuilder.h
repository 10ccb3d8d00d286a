// Makes a car level's objects from its table: the goal, the rings, the checkpoint chain, the
// speed pads, the ramps and the dummy enemies on their paths, under one root that the level
// set-up switches on; and the level's start marker.
#pragma once

#include "engine/core/Host.h"
#include "scenes/car/CarLevels.h"

namespace scenes::levels {

// The root "Level" + N, built inactive; it holds "CheckPoints" + N with children CP1, CP2, ...
engine::Object& buildCarLevel(engine::Host& host, const CarLevel& level);
// "Start" + N under `markers`: the car's start pose as local position and rotation angles.
engine::Object& buildStartMarker(engine::Host& host, engine::Transform& markers, const CarLevel& level);

// The direction of travel along the route at the route point nearest to `point` (y = 0).
engine::Vec3 routeHeading(const std::vector<engine::Vec3>& route, const engine::Vec3& point);
// That heading as a yaw in degrees.
float routeYaw(const std::vector<engine::Vec3>& route, const engine::Vec3& point);

} // namespace scenes::levels
