/*
 * Books the bullet's removal once, then in each physics step lets either the velocity set the
 * heading or the heading set the velocity.
 */
#include "game/combat/MoverBullet.h"

#include "engine/core/Host.h"

namespace Heliwing::Weapons {

void MoverBullet::Initialize() {
    host().destroy(object(), static_cast<float>(Lifetime));
    bRigidbody = getComponent<engine::Rigidbody>();
}

void MoverBullet::PhysicsProcessing() {
    engine::Rigidbody* body = bRigidbody.get();
    if (!body) return;
    if (RigidbodyProjectile) {
        const engine::Vec3 v = body->velocity();
        // A zero velocity has no direction to face, so the heading stays.
        if (glm::length(v) > 0) transform().setForward(v);
    } else {
        body->setVelocity(transform().forward() * Speed);
    }
    if (Speed < SpeedMax) Speed += SpeedMult * time().fixedDeltaTime();
}

} // namespace Heliwing::Weapons
