// Hit points of anything that can be shot: takes "ApplyDamage" from warheads, reports the new
// fraction of hit points and removes its object, with an explosion, at zero. A negative HP set in
// the scene makes the object indestructible.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Prefab.h"

namespace Heliwing::Weapons {

class DamageManager : public engine::Behaviour {
public:
    DamageManager();

    std::vector<engine::AudioClipPtr> HitSound;
    engine::Prefab Effect;
    int HP = 100;
    int _fullHP = 100;
    // HP / _fullHP after every hit.
    engine::Event<float> OnHPChanged;

    float GetHPPercentValue() const;
    void ApplyDamage(int damage);
    void Dead();

protected:
    void start() override;

private:
    void FixFullHP();
    bool fullKnown_ = false;
};

} // namespace Heliwing::Weapons
