/*
 * Keeps unowned pointers to particle systems, each listed once, and steps them with the frame's
 * delta time; a system must remove itself before it is destroyed.
 */
#include "engine/render/ParticleSimulation.h"

#include <algorithm>

#include "engine/core/Host.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

void ParticleSimulation::add(ParticleSystem& system) {
    if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) systems_.push_back(&system);
}

void ParticleSimulation::remove(ParticleSystem& system) {
    std::erase(systems_, &system);
}

void ParticleSimulation::animationPass(Host& host) {
    const float dt = host.time().deltaTime();
    // Stepping must not add or remove systems, which would invalidate this loop.
    for (ParticleSystem* s : systems_)
        s->simulate(dt);
}

} // namespace engine
