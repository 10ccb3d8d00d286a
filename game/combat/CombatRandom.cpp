#include "game/combat/CombatRandom.h"

#include <cmath>

#include "engine/core/Host.h"

namespace Heliwing {

CombatRandom& CombatRandom::of(engine::Host& host) { return host.service<CombatRandom>(); }

int CombatRandom::intInclusive(int lo, int hi) {
    if (hi <= lo) return lo;
    const auto span = static_cast<std::uint32_t>(hi - lo) + 1u;
    return lo + static_cast<int>(random_.next() % span);
}

float CombatRandom::range(float lo, float hi) {
    // value() never reaches 1; the top end is reachable only through rounding, which is fine here.
    return lo + (hi - lo) * random_.value();
}

engine::Vec3 CombatRandom::jitter(const engine::Vec3& bound) {
    const float x = range(-bound.x, bound.x);
    const float y = range(-bound.y, bound.y);
    const float z = range(-bound.z, bound.z);
    return {x, y, z};
}

engine::Quat CombatRandom::rotation() {
    // Shoemake's method: three uniform numbers give a uniform unit quaternion.
    const float u1 = random_.value(), u2 = random_.value(), u3 = random_.value();
    const float a = std::sqrt(1 - u1), b = std::sqrt(u1);
    const float t2 = 2 * engine::math::pi * u2, t3 = 2 * engine::math::pi * u3;
    return glm::normalize(engine::Quat(b * std::cos(t3), a * std::sin(t2), a * std::cos(t2), b * std::sin(t3)));
}

} // namespace Heliwing
