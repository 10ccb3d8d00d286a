#include "kits/vehicles/ChaseCamera.h"

#include <cmath>

#include "engine/core/Host.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace kits::vehicles {
namespace {

// The target's forward flattened onto the ground, so a car on a ramp or upside down does not
// tip the view.
engine::Vec3 flatForward(const engine::Object& o, const engine::Vec3& fallback) {
    engine::Vec3 f = o.transform().forward();
    f.y = 0;
    const float length = glm::length(f);
    return length > 0.1f ? f / length : fallback;
}

bool partOf(const engine::Collider& collider, const engine::Object& target) {
    for (const engine::Transform* t = &collider.object().transform(); t; t = t->parent())
        if (&t->object() == &target) return true;
    return false;
}

} // namespace

engine::Vec3 ChaseCamera::pivot() const {
    const engine::Object* t = target.get();
    return t ? t->transform().position() + engine::Vec3{0, lookHeight, 0} : transform().position();
}

engine::Vec3 ChaseCamera::desiredPosition() const {
    const engine::Object* t = target.get();
    if (!t) return transform().position();
    const engine::Vec3 back = -flatForward(*t, heading_);
    return t->transform().position() + back * distance + engine::Vec3{0, height, 0};
}

engine::Vec3 ChaseCamera::unblocked(const engine::Vec3& wanted) const {
    const engine::Object* t = target.get();
    if (!t) return wanted;
    auto& physics = host().service<engine::Physics>();
    engine::Vec3 from = pivot();
    const engine::Vec3 offset = wanted - from;
    const float length = glm::length(offset);
    if (length < 1e-4f) return wanted;
    const engine::Vec3 dir = offset / length;
    float travelled = 0;
    // The target's own parts are looked through; three of them in a row is plenty.
    for (int tries = 0; tries < 4; ++tries) {
        auto hit = physics.raycast(from, dir, length - travelled + wallMargin, obstacleLayers);
        if (!hit) return wanted;
        if (!hit->collider || !partOf(*hit->collider, *t)) {
            const float reach = std::max(travelled + hit->distance - wallMargin, 0.0f);
            return pivot() + dir * std::min(reach, length);
        }
        travelled += hit->distance + 0.01f;
        from = pivot() + dir * travelled;
    }
    return wanted;
}

void ChaseCamera::snap() {
    const engine::Object* t = target.get();
    if (!t) return;
    heading_ = flatForward(*t, heading_);
    transform().setPosition(unblocked(desiredPosition()));
    transform().setRotation(engine::math::lookRotation(pivot() - transform().position()));
    placed_ = true;
}

void ChaseCamera::follow(float dt) {
    const engine::Object* t = target.get();
    if (!t) return;
    if (!placed_) {
        snap();
        return;
    }
    // Frame-rate independent easing: the same share of the gap closes per second.
    const float turn = 1.0f - std::exp(-turnSharpness * dt);
    const float move = 1.0f - std::exp(-followSharpness * dt);
    const engine::Vec3 f = flatForward(*t, heading_);
    engine::Vec3 h = heading_ + (f - heading_) * turn;
    heading_ = glm::length(h) > 1e-3f ? glm::normalize(h) : f;
    const engine::Vec3 wanted = t->transform().position() - heading_ * distance + engine::Vec3{0, height, 0};
    engine::Vec3 eased = transform().position() + (wanted - transform().position()) * move;
    // The wall test runs on the eased spot, so the camera never sits behind a wall even for a frame.
    transform().setPosition(unblocked(eased));
    const engine::Vec3 look = pivot() - transform().position();
    if (glm::length(look) > 1e-3f) transform().setRotation(engine::math::lookRotation(look));
}

void ChaseCamera::lateUpdate() {
    follow(time().deltaTime());
}

} // namespace kits::vehicles
