// Small geometry shared by everything in the combat kit that aims: the cosine between an object's
// forward and the direction to a point, and the live objects of a list of tags in the host's order.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Host.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace Heliwing {

// 1 straight ahead, -1 behind; a point at the object's own position reads 1 (nothing to turn to).
inline float cosineTo(const engine::Vec3& from, const engine::Vec3& forward, const engine::Vec3& point) {
    const engine::Vec3 d = point - from;
    const float len = glm::length(d);
    if (len <= 1e-6f) return 1.0f;
    return glm::dot(forward, d / len);
}
inline float cosineTo(const engine::Transform& from, const engine::Vec3& point) {
    return cosineTo(from.position(), from.forward(), point);
}

// The rotation that looks from `from` at `to`; the current one when they coincide.
inline engine::Quat lookAtRotation(const engine::Vec3& from, const engine::Vec3& to, const engine::Quat& current) {
    const engine::Vec3 d = to - from;
    if (glm::length(d) <= 1e-6f) return current;
    return engine::math::lookRotation(d);
}

// Active objects carrying `tag` that are not being destroyed, in creation order.
inline std::vector<engine::Object*> liveTagged(const engine::Host& host, const std::string& tag) {
    std::vector<engine::Object*> out = host.findObjectsWithTag(tag);
    std::erase_if(out, [](engine::Object* o) { return o->destroyPending(); });
    return out;
}

} // namespace Heliwing
