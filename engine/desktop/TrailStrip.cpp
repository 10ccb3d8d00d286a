/*
 * Walks the trail's points in order and joins each neighbouring pair with a quad of two triangles.
 * Side, colour and half width are worked out per point, and the far side of one stretch is carried
 * over as the near side of the next, so adjoining quads meet along the same edge. Vertices are
 * only added, so earlier trails in the vector stay.
 */
#include "engine/desktop/TrailStrip.h"

#include "engine/render/Material.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

void TrailStrip::append(std::vector<BillboardVertex>& out, const TrailRenderer& trail, float now,
                        const Vec3& cameraPosition) {
    const auto& points = trail.points();
    // This also lets the last point look back at i - 1 below.
    if (points.size() < 2) return;
    // The material tints the whole ribbon (white smoke, a blue-white wake).
    const Color tint = trail.sharedMaterial() ? trail.sharedMaterial()->color() : Color::white();
    auto sideAt = [&](std::size_t i) {
        const Vec3 along = i + 1 < points.size() ? points[i + 1].position - points[i].position
                                                 : points[i].position - points[i - 1].position;
        Vec3 side = glm::cross(along, cameraPosition - points[i].position);
        const float length = glm::length(side);
        // Coincident points, or a camera in line with the stretch, give a cross product near zero;
        // a zero side pinches the ribbon there instead of dividing by nothing.
        return length > 1e-6f ? side / length : Vec3{0, 0, 0};
    };
    auto colorAt = [&](std::size_t i) {
        const Color c = trail.colorAt(now - points[i].time);
        return Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    };
    out.reserve(out.size() + (points.size() - 1) * 6);
    Vec3 side = sideAt(0);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec3 nextSide = sideAt(i + 1);
        const float w0 = trail.widthAt(now - points[i].time) * 0.5f;
        const float w1 = trail.widthAt(now - points[i + 1].time) * 0.5f;
        const Color c0 = colorAt(i), c1 = colorAt(i + 1);
        const BillboardVertex a{points[i].position - side * w0, {0.5f, 0}, c0};
        const BillboardVertex b{points[i].position + side * w0, {0.5f, 1}, c0};
        const BillboardVertex c{points[i + 1].position + nextSide * w1, {0.5f, 1}, c1};
        const BillboardVertex d{points[i + 1].position - nextSide * w1, {0.5f, 0}, c1};
        out.insert(out.end(), {a, b, c, a, c, d});
        side = nextSide;
    }
}

} // namespace engine
