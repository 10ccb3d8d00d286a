/*
 * Ties a collider's life to the physics registry: enabling enters it, disabling or destruction
 * takes it out, and changes in between are only reported, for the registry's next flush to apply.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Host.h"
#include "engine/physics/ActorRegistry.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsInternals.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
    // Normally gone already (onDisable precedes destruction); a collider destroyed without it
    // must not leave its id behind.
    if (physics_ && physicsId_) PhysicsInternals::registry(*physics_).removeCollider(*this);
}

void Collider::onEnable() {
    physics_.hold(host().service<Physics>());
    PhysicsInternals::registry(*physics_).addCollider(*this);
}

void Collider::onDisable() {
    if (physics_) PhysicsInternals::registry(*physics_).removeCollider(*this);
}

void Collider::setTrigger(bool on) {
    if (trigger_ == on) return;
    trigger_ = on;
    shapeChanged();
}

void Collider::setMaterial(const PhysicsMaterial& material) {
    if (material_ == material) return;
    material_ = material;
    shapeChanged();
}

void Collider::shapeChanged() {
    // With id 0 the collider is not registered, so a setter only stores its value and there is no
    // actor to rebuild.
    if (physics_ && physicsId_) PhysicsInternals::registry(*physics_).colliderChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // Between registration and the next flush home_ is still null, so the body the collider would
    // join now is looked up instead.
    const PhysicsActor* home = home_ ? home_ : (physicsId_ ? ActorRegistry::findBodyHome(*this) : nullptr);
    return home && home->kind == ActorKind::Body ? home->body : nullptr;
}

} // namespace engine
