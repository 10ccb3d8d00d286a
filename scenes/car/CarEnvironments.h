// The four places of the car scene, seen from the toy car's height: 0 the living-room floor
// (sofa, coffee table, toys), 1 the back garden (fence, flower beds, paddling pool), 2 the park
// (pond, trees, playground) and 3 the race circuit. Each is a root "Environment" + N, built
// hidden; the level set-up switches one on. Nothing solid stands on the courses of its levels.
#pragma once

#include <array>

#include "engine/core/Host.h"
#include "scenes/car/CarLevels.h"

namespace scenes::levels {

std::array<engine::Object*, kCarEnvironments> buildCarEnvironments(engine::Host& host);

} // namespace scenes::levels
