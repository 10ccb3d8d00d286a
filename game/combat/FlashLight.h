// A flash that fades: every frame the light on its object loses LightMult intensity per second.
#pragma once

#include "engine/core/Behaviour.h"

namespace Heliwing::Weapons {

class FlashLight : public engine::Behaviour {
public:
    float LightMult = 2;

protected:
    void update() override;
};

} // namespace Heliwing::Weapons
