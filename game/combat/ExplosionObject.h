// On a destruction effect: when it starts, a random one of its sounds and a burst of pieces
// around it, each with a random turn, size and push, removed after LifeTimeObject seconds.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"

namespace Heliwing::Weapons {

class ExplosionObject : public engine::Behaviour {
public:
    engine::Vec3 Force{0, 0, 0};
    engine::Prefab PieceTemplate;
    int Num = 0;
    int Scale = 20;
    std::vector<engine::AudioClipPtr> Sounds;
    float LifeTimeObject = 2;
    bool RandomScale = false;

protected:
    void start() override;
};

} // namespace Heliwing::Weapons
