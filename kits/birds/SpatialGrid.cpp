/*
 * Finds nearby points by keeping a sorted list of (cell key, point index) pairs, so each cell's
 * points form one run that a binary search locates. rebuild must run again whenever the points
 * move, since the cells are computed only there, while the distance test reads positions through
 * the stored pointer.
 */
#include "kits/birds/SpatialGrid.h"

#include <algorithm>
#include <cmath>

namespace kits::birds {

void SpatialGrid::rebuild(const std::vector<engine::Vec3>& points, float cellSize) {
    inverseCell_ = 1.0f / std::max(cellSize, 1e-3f);
    // Only the address is kept, so the caller's vector must outlive the queries that follow.
    points_ = &points;
    entries_.clear();
    for (std::size_t i = 0; i < points.size(); ++i) entries_.emplace_back(key(cellOf(points[i])), static_cast<int>(i));
    std::sort(entries_.begin(), entries_.end());
}

SpatialGrid::Cell SpatialGrid::cellOf(const engine::Vec3& p) const {
    // Floor, not truncation: with unit cells -0.5 belongs to cell -1, where a plain cast would
    // merge it into cell 0.
    return {static_cast<int>(std::floor(p.x * inverseCell_)), static_cast<int>(std::floor(p.y * inverseCell_)),
            static_cast<int>(std::floor(p.z * inverseCell_))};
}

std::uint64_t SpatialGrid::key(Cell c) {
    // 21 bits a coordinate: a million cells each way is far beyond any scene.
    const auto part = [](int v) { return static_cast<std::uint64_t>(static_cast<std::uint32_t>(v) & 0x1fffffu); };
    return (part(c.x) << 42) | (part(c.y) << 21) | part(c.z);
}

std::pair<std::size_t, std::size_t> SpatialGrid::range(std::uint64_t k) const {
    // Indices start at 0, so -1 sorts before every real entry of the cell.
    auto first = std::lower_bound(entries_.begin(), entries_.end(), std::make_pair(k, -1));
    auto last = first;
    while (last != entries_.end() && last->first == k) ++last;
    return {static_cast<std::size_t>(first - entries_.begin()), static_cast<std::size_t>(last - entries_.begin())};
}

} // namespace kits::birds
