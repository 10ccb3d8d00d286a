/*
 * On start, plays one sound and pushes the rigid bodies found by a sphere query around the object.
 */
#include "game/combat/Explosion.h"

#include <algorithm>

#include "engine/core/Host.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/CombatSound.h"

namespace Heliwing::Weapons {

void Explosion::start() {
    const engine::Vec3 centre = transform().position();
    PlayRandomClipAt(host(), Sounds, centre);
    const auto radius = static_cast<float>(Radius);
    std::vector<engine::Rigidbody*> pushed;
    for (engine::Collider* c : host().service<engine::Physics>().overlapSphere(centre, radius)) {
        engine::Rigidbody* body = c->attachedRigidbody();
        // A body with several colliders can turn up several times in the query; the list of bodies
        // already pushed gives it one push instead of one per collider.
        if (!body || std::find(pushed.begin(), pushed.end(), body) != pushed.end()) continue;
        pushed.push_back(body);
        body->addExplosionForce(static_cast<float>(Force), centre, radius, 3.0f);
    }
}

} // namespace Heliwing::Weapons
