/*
 * Carries a shot from spawn to its end. Initialize turns off collisions with the owner's hierarchy
 * and notes the start time; after that either the timer in update or a contact passed to SetDemage
 * leads to Active. Active runs once: it spawns the effect, deals blast damage if the shot is
 * explosive and destroys the object.
 */
#include "game/combat/Damage.h"

#include "engine/core/Host.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace Heliwing::Weapons {
namespace {

constexpr float effectLifeTime = 3;
constexpr float explosionLift = 3;

} // namespace

void Damage::Initialize() {
    engine::Object* owner = Owner.get();
    engine::Collider* ownerCollider = owner ? owner->getComponent<engine::Collider>() : nullptr;
    if (!ownerCollider) return;
    timetemp = time().time();
    engine::Collider* own = getComponent<engine::Collider>();
    if (!own || !own->isActiveAndEnabled()) return;
    engine::Physics& physics = host().service<engine::Physics>();
    if (ownerCollider->isActiveAndEnabled()) physics.ignoreCollision(*own, *ownerCollider);
    // Colliders inactive at this moment are not paired; the IsOwnerPart test in SetDemage still
    // stops their contacts.
    for (engine::Collider* c : owner->transform().root().object().getComponentsInChildren<engine::Collider>())
        if (c->isActiveAndEnabled()) physics.ignoreCollision(*own, *c);
}

void Damage::update() {
    // A shot that goes off on contact uses the timer only when TimeActive is above 0: started at
    // 10 with TimeActive 5, it goes off at 15 if nothing was hit.
    if ((!HitedActive || TimeActive > 0) && time().time() >= timetemp + TimeActive) Active();
}

void Damage::onCollisionEnter(engine::Collision& collision) {
    if (collision.object) SetDemage(*collision.object);
}

void Damage::onTriggerEnter(engine::Collider& other) { SetDemage(other.object()); }

void Damage::SetDemage(engine::Object& target) {
    // The owner's colliders are ignored by the physics world from the first frame on; this
    // covers the step in which the shot was spawned.
    if (wentOff_ || IsOwnerPart(target)) return;
    // The last test keeps shots with the same tag from setting each other off.
    if (!HitedActive || !DoDamageCheck(target) || target.compareTag(object().tag())) return;
    // An explosive shot skips the direct hit, because the blast in Active deals its damage.
    if (!Explosive) NormalDamage(target);
    Active();
}

void Damage::NormalDamage(engine::Object& target) { target.sendMessage("ApplyDamage", Amount()); }

void Damage::Active() {
    if (wentOff_) return;
    // Set before the blast, so a contact or call arriving while messages go out cannot start a
    // second one.
    wentOff_ = true;
    if (Effect) {
        engine::Object& effect = host().instantiate(Effect, transform().position(), transform().rotation());
        // The effect is an object of its own and outlives the shot by up to 3 seconds.
        host().destroy(effect, effectLifeTime);
    }
    if (Explosive) ExplosionDamage();
    host().destroy(object());
}

void Damage::ExplosionDamage() {
    const engine::Vec3 centre = transform().position();
    for (engine::Collider* c : host().service<engine::Physics>().overlapSphere(centre, ExplosionRadius)) {
        engine::Object& hit = c->object();
        // Only tags are checked here, so the owner is hurt by its own blast unless IgnoreTag names
        // its tag.
        if (!DoDamageCheck(hit)) continue;
        hit.sendMessage("ApplyDamage", Amount());
        if (auto* body = hit.getComponent<engine::Rigidbody>())
            body->addExplosionForce(ExplosionForce, centre, ExplosionRadius, explosionLift);
    }
}

} // namespace Heliwing::Weapons
