// "Boat Racing": a lake with sandy shores, trees, a jetty and a lighthouse, where levels 3, 9
// and 12 race toy boats round buoyed courses (their layouts are in BoatRaceLayouts).
#pragma once

#include "engine/core/Host.h"

namespace scenes {

void buildBoatRacing(engine::Host& host);

} // namespace scenes
