// The colours a button tints its graphic with in each of its states.
#pragma once

#include "engine/core/Color.h"

namespace engine {

struct ColorBlock {
    Color normal = Color::white();
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
};

} // namespace engine
