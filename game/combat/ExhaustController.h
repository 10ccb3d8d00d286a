// Runs the exhaust particle systems while the engine runs and switches them off when it stops.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace Heliwing::Controllers {

class ExhaustController : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> Exhaust;

    // engineValue: engine force as a fraction of its maximum.
    void VisualizeExhaustAir(float engineValue);
};

} // namespace Heliwing::Controllers
