// Runs the helicopter's exhaust particle systems while its engine runs.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace Heliwing::Controllers {

class ExhaustController : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> Exhaust;

    void VisualizeExhaustAir(float engineValue);
};

} // namespace Heliwing::Controllers
