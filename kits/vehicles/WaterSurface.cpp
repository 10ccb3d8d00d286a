/*
 * Computes the water height as the sum of two sine waves and bends the render mesh to it in each
 * update. The update and the point overload both go through the three-argument heightAt with the
 * host's clock, so they agree at any one game time.
 */
#include "kits/vehicles/WaterSurface.h"

#include <cmath>
#include <vector>

#include "engine/core/Host.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace kits::vehicles {

namespace {
constexpr double kTwoPi = 6.283185307179586;
}

float WaterSurface::heightAt(float x, float z, double seconds) const {
    // Both lengths must be non-zero, or the wave number turns infinite and the height NaN.
    double k1 = kTwoPi / waves.length1, k2 = kTwoPi / waves.length2;
    double w1 = waves.height1 * std::sin(k1 * (x * 0.8 + z * 0.6) - k1 * waves.speed1 * seconds);
    double w2 = waves.height2 * std::sin(k2 * (z * 0.9 - x * 0.44) - k2 * waves.speed2 * seconds);
    return waves.level + static_cast<float>(w1 + w2);
}

float WaterSurface::heightAt(const engine::Vec3& point) const {
    return heightAt(point.x, point.z, host().time().time());
}

WaterSurface* WaterSurface::find(engine::Host& host) { return host.findObjectOfType<WaterSurface>(); }

void WaterSurface::update() {
    engine::MeshFilter* filter = mesh.get();
    if (!filter || !filter->mesh()) return;
    engine::Mesh& m = *filter->mesh();
    const engine::Transform& t = filter->transform();
    std::vector<engine::Vec3> vertices = m.vertices();
    double now = host().time().time();
    for (engine::Vec3& v : vertices) {
        // The old y is replaced by 0, so last frame's wave does not feed into this one.
        engine::Vec3 world = t.transformPoint({v.x, 0, v.z});
        engine::Vec3 local = t.inverseTransformPoint({world.x, heightAt(world.x, world.z, now), world.z});
        v.y = local.y;
    }
    m.setVertices(std::move(vertices));
}

} // namespace kits::vehicles
