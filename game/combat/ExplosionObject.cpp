/*
 * On start, plays one sound, then spawns Num pieces, each scheduled for removal as soon as it is
 * created; without a template only the sound plays.
 */
#include "game/combat/ExplosionObject.h"

#include "engine/core/Host.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/CombatRandom.h"
#include "game/combat/CombatSound.h"

namespace Heliwing::Weapons {

void ExplosionObject::start() {
    PlayRandomClipAt(host(), Sounds, transform().position());
    if (!PieceTemplate) return;
    CombatRandom& random = CombatRandom::of(host());
    for (int i = 0; i < Num; ++i) {
        const int a = random.intInclusive(-10, 9);
        const int b = random.intInclusive(-10, 19);
        const int c = random.intInclusive(-10, 9);
        // Tenths of a unit: x and z lie between -1.0 and 0.9, y between -1.0 and 1.9, so the burst
        // leans upward.
        const engine::Vec3 offset = engine::Vec3{a, b, c} / 10.0f;
        engine::Object& piece = host().instantiate(PieceTemplate, transform().position() + offset, random.rotation());
        host().destroy(piece, LifeTimeObject);
        // With Scale 20, random sizes run from 1 to 19.
        const int s = RandomScale ? random.intInclusive(1, Scale - 1) : Scale;
        if (s >= 1) piece.transform().setLocalScale(engine::Vec3{static_cast<float>(s)});
        if (auto* body = piece.getComponent<engine::Rigidbody>())
            body->addForce(random.jitter(Force));
    }
}

} // namespace Heliwing::Weapons
