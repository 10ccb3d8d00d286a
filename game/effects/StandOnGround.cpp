/*
 * Casts a ray straight down from above the object and, at the first hit that is not a vehicle,
 * changes only the object's height to match.
 */
#include "game/effects/StandOnGround.h"

#include "engine/core/Host.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace {

bool isVehicle(const engine::Object& o) {
    return o.compareTag("Player") || o.compareTag("Enemy") || o.compareTag("DummyEnemy");
}

} // namespace

void StandOnGround::start() {
    auto& physics = host().service<engine::Physics>();
    engine::Vec3 origin = transform().position() + engine::Vec3{0, lookAbove, 0};
    // The range is measured from the raised origin: with the defaults the ray starts 20 above and
    // reaches 80 down, ending 60 below.
    float left = lookAbove + lookBelow;
    // A few tries are plenty: each one passes one vehicle standing in the way.
    for (int attempt = 0; attempt < 4 && left > 0; ++attempt) {
        const auto hit = physics.raycast(origin, {0, -1, 0}, left);
        if (!hit) return;
        if (hit->collider && isVehicle(hit->collider->object())) {
            constexpr float step = 0.01f;
            // Restarts just under the surface that was hit and shortens the range to match: a hit
            // at distance 15 leaves 80 - 15.01 = 64.99, so the lowest point searched stays the
            // same.
            origin.y = hit->point.y - step;
            left -= hit->distance + step;
            continue;
        }
        engine::Vec3 p = transform().position();
        p.y = hit->point.y;
        transform().setPosition(p);
        return;
    }
}
