// The random draws of the combat kit (spread, jitter, launcher choice, debris) come from one
// generator per host, reseeded when a scene starts, so a level with the same inputs plays the same.
#pragma once

#include <cstdint>

#include "engine/core/HostService.h"
#include "engine/core/Math.h"
#include "engine/render/SeededRandom.h"

namespace engine {
class Host;
}

namespace Heliwing {

class CombatRandom : public engine::HostService {
public:
    static constexpr std::uint64_t sceneSeed = 0x5eed0c0b7a11ULL;

    static CombatRandom& of(engine::Host& host);

    void seed(std::uint64_t value) { random_.reseed(value); }
    // In [lo, hi]; hi below lo gives lo.
    int intInclusive(int lo, int hi);
    // In [lo, hi].
    float range(float lo, float hi);
    // Each component in [-bound, bound] of its axis.
    engine::Vec3 jitter(const engine::Vec3& bound);
    // Uniform over all orientations.
    engine::Quat rotation();

    void sceneStarting(engine::Host&) override { seed(sceneSeed); }

private:
    engine::SeededRandom random_{sceneSeed};
};

} // namespace Heliwing
