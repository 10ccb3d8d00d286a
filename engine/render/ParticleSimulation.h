// Advances every enabled particle system by the frame's game time. It runs in the host's
// animation step, which comes after every update and before any service draws, so a
// renderer always sees this frame's particles whatever order the services were made in.
#pragma once

#include <vector>

#include "engine/core/HostService.h"

namespace engine {

class ParticleSystem;

class ParticleSimulation : public HostService {
public:
    void add(ParticleSystem& system);
    void remove(ParticleSystem& system);
    const std::vector<ParticleSystem*>& systems() const { return systems_; }

    void animationPass(Host& host) override;

private:
    std::vector<ParticleSystem*> systems_;
};

} // namespace engine
