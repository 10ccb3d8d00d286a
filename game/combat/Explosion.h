// On an explosion effect: when it starts, a random one of its sounds and a push on every rigid
// body with a collider within Radius.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace Heliwing::Weapons {

class Explosion : public engine::Behaviour {
public:
    int Force = 0;
    int Radius = 0;
    std::vector<engine::AudioClipPtr> Sounds;

protected:
    void start() override;
};

} // namespace Heliwing::Weapons
