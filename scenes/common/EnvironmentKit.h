// What the car and helicopter environments share: the square room every place is built in, the
// walls round it, and the hidden "Environment" + N roots the level set-up switches between.
#pragma once

#include <span>

#include "engine/core/Color.h"
#include "engine/core/Host.h"

namespace scenes::levels {

// Half the side of the square floor every environment stands on.
inline constexpr float kEnvironmentHalfSize = 52.0f;

// Where an environment's pieces go: the host and the environment's root.
struct EnvironmentPlace {
    engine::Host& host;
    engine::Transform* root;
};

using EnvironmentBuilder = void (*)(EnvironmentPlace);

// Four walls of the given height and colour standing just outside the floor.
void boundaryWalls(EnvironmentPlace p, float height, engine::Color colour);

// Builds each environment under its own root "Environment" + N, in order, and leaves it hidden;
// roots[i] is the root of builders[i]. Both spans have the same size.
void buildEnvironmentRoots(engine::Host& host, std::span<const EnvironmentBuilder> builders,
                           std::span<engine::Object*> roots);

} // namespace scenes::levels
