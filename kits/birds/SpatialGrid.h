// A uniform grid over points, rebuilt each frame, answering "which points lie near here"
// by visiting the 27 cells around a point instead of every point. Keeps its storage between
// rebuilds, so a steady flock costs no allocation.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace kits::birds {

class SpatialGrid {
public:
    void rebuild(const std::vector<engine::Vec3>& points, float cellSize);
    // Calls visit(index) for every point within `radius` of `centre` (radius at most the
    // cell size), including a point at the centre itself.
    template <class Visit> void forEachNear(const engine::Vec3& centre, float radius, Visit&& visit) const {
        const float radiusSquared = radius * radius;
        const Cell c = cellOf(centre);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dz = -1; dz <= 1; ++dz) {
                    auto [first, last] = range(key({c.x + dx, c.y + dy, c.z + dz}));
                    for (std::size_t i = first; i < last; ++i) {
                        const int index = entries_[i].second;
                        const engine::Vec3 d = (*points_)[static_cast<std::size_t>(index)] - centre;
                        if (glm::dot(d, d) <= radiusSquared) visit(index);
                    }
                }
    }

private:
    struct Cell {
        int x, y, z;
    };
    Cell cellOf(const engine::Vec3& p) const;
    static std::uint64_t key(Cell c);
    std::pair<std::size_t, std::size_t> range(std::uint64_t key) const;

    float inverseCell_ = 1;
    const std::vector<engine::Vec3>* points_ = nullptr;
    std::vector<std::pair<std::uint64_t, int>> entries_;
};

} // namespace kits::birds
