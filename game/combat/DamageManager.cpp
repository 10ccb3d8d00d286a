#include "game/combat/DamageManager.h"

#include <algorithm>

#include "engine/core/Host.h"
#include "game/combat/CombatSound.h"

namespace Heliwing::Weapons {

DamageManager::DamageManager() {
    onMessage("ApplyDamage", [this](const engine::MessageArg& arg) { ApplyDamage(engine::messageInt(arg)); });
}

void DamageManager::FixFullHP() {
    // The scene's HP is the full value; a hit that arrives before the first frame fixes it too.
    if (fullKnown_) return;
    fullKnown_ = true;
    _fullHP = HP;
}

void DamageManager::start() { FixFullHP(); }

float DamageManager::GetHPPercentValue() const {
    return _fullHP != 0 ? static_cast<float>(HP) / static_cast<float>(_fullHP) : 0.0f;
}

void DamageManager::ApplyDamage(int damage) {
    FixFullHP();
    if (HP < 0) return;
    PlayRandomClipAt(host(), HitSound, transform().position());
    HP = std::clamp(HP - damage, 0, std::max(_fullHP, 0));
    OnHPChanged.invoke(GetHPPercentValue());
    if (HP == 0) Dead();
}

void DamageManager::Dead() {
    if (Effect) {
        host().instantiate(Effect, transform().position(), transform().rotation());
        Effect = {};
    }
    // Told before the removal is asked for: outside a frame the host removes at once.
    object().sendMessage("OnDead");
    // Gone at the end of the frame; until then later hits in this frame still land.
    host().destroy(object());
}

} // namespace Heliwing::Weapons
