/*
 * Builds walls whose inner faces meet the floor's edge, and runs a list of builder functions, each
 * filling a fresh root.
 */
#include "scenes/common/EnvironmentKit.h"

#include <string>

#include "scenes/common/ToyShapes.h"

namespace scenes::levels {

void boundaryWalls(EnvironmentPlace p, float height, engine::Color colour) {
    constexpr float h = kEnvironmentHalfSize;
    // Each wall is 2 * 52 + 2 * 1 = 106 long, so neighbours overlap at the corners and leave no
    // gap.
    const float t = 1.0f, s = 2 * h + 2 * t;
    toy::block(p.host, p.root, "WallNorth", {s, height, t}, {0, height / 2, h + t / 2}, colour);
    toy::block(p.host, p.root, "WallSouth", {s, height, t}, {0, height / 2, -h - t / 2}, colour);
    toy::block(p.host, p.root, "WallEast", {t, height, s}, {h + t / 2, height / 2, 0}, colour);
    toy::block(p.host, p.root, "WallWest", {t, height, s}, {-h - t / 2, height / 2, 0}, colour);
}

void buildEnvironmentRoots(engine::Host& host, std::span<const EnvironmentBuilder> builders,
                           std::span<engine::Object*> roots) {
    for (std::size_t i = 0; i < builders.size() && i < roots.size(); ++i) {
        engine::Object& root = host.createObject("Environment" + std::to_string(i));
        builders[i](EnvironmentPlace{host, &root.transform()});
        // Hidden only after its builder has run. The shorter span ends the loop.
        root.setActive(false);
        roots[i] = &root;
    }
}

} // namespace scenes::levels
