/*
 * Keeps a body's settings and passes them, with forces, velocities and moves, to the Bullet body
 * that the actor registry builds for it. Enabling the component enters it in the registry and
 * disabling takes it out; between the two, actor_ links it to its Bullet object. Calls reach
 * Bullet through rigid(), which first lets the registry finish pending changes, or through
 * dynamicBody(), which also turns kinematic bodies away. Without a Bullet body, settings and
 * velocities are stored here and poses are read from the transform. Switching kinematic or the
 * centre of mass is reported to the registry instead of being written to Bullet directly.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/physics/ActorBuilder.h"
#include "engine/physics/ActorRegistry.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsActor.h"
#include "engine/physics/PhysicsInternals.h"

namespace engine {
namespace {

// Bullet treats zero mass as a static object, so the result must stay above zero: -5 becomes 1e-6,
// while NaN or infinity becomes 1.
float clampedMass(float mass) {
    return std::isfinite(mass) ? std::max(mass, 1e-6f) : 1.0f;
}
// Drags and thresholds: not negative, and a broken value counts as none.
float clampedDrag(float drag) {
    // The finite test has to come first, because std::max(NaN, 0) returns the NaN.
    return std::isfinite(drag) ? std::max(drag, 0.0f) : 0.0f;
}

// Our drag divides the velocity by (1 + drag * dt) each step; Bullet multiplies it by
// (1 - damping) ^ dt. This is the damping that does the same at step length dt.
btScalar bulletDamping(float drag, float dt) {
    // A zero step would also divide by zero in the exponent below.
    if (drag <= 0 || dt <= 0) return 0;
    const double perStep = 1.0 / (1.0 + static_cast<double>(drag) * dt);
    // With drag 1 and dt 0.02 a step keeps 1/1.02 = 0.9804 of the velocity; over 50 steps that is
    // 0.3715, so the damping is 0.6285. Bullet's 0.3715 ^ 0.02 then gives 0.9804 again.
    return static_cast<btScalar>(1.0 - std::pow(perStep, 1.0 / dt));
}

// Builds a Bullet factor that motion is multiplied by per axis: freezing only Y gives (1, 0, 1).
btVector3 freeAxes(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
                   RigidbodyConstraints z) {
    return btVector3(hasConstraint(c, x) ? 0 : 1, hasConstraint(c, y) ? 0 : 1, hasConstraint(c, z) ? 0 : 1);
}

} // namespace

Rigidbody::Rigidbody(const RigidbodyDesc& desc) : settings_(desc) {
    settings_.mass = clampedMass(desc.mass);
    settings_.drag = clampedDrag(desc.drag);
    settings_.angularDrag = clampedDrag(desc.angularDrag);
    settings_.sleepThreshold = clampedDrag(desc.sleepThreshold);
}

// A body destroyed while it still has an actor leaves the registry here, so no pointer to it stays
// behind.
Rigidbody::~Rigidbody() {
    if (physics_ && actor_) PhysicsInternals::registry(*physics_).removeBody(*this);
}

void Rigidbody::onEnable() {
    // The service must be held before the next line, which reaches the registry through it.
    physics_.hold(host().service<Physics>());
    PhysicsInternals::registry(*physics_).addBody(*this);
}

void Rigidbody::onDisable() {
    if (physics_) PhysicsInternals::registry(*physics_).removeBody(*this);
}

btRigidBody* Rigidbody::rigid() const {
    if (!actor_) return nullptr;
    // A body added or changed this frame gets its shape and mass before anyone acts on it.
    if (actor_->dirty && physics_) PhysicsInternals::registry(*physics_).flush();
    // Tested again because the flush above runs registry code that may have changed actor_.
    return actor_ ? actor_->rigid() : nullptr;
}

// Needs a non-null actor_, so callers check rigid() or dynamicBody() first; that call also brings
// the actor's offset up to date.
btTransform Rigidbody::bodyPose() const {
    // A transform moved since the last sync is where the body is about to be.
    if (transform().changeStamp() != actor_->stamp) return ActorBuilder::worldPose(object()) * actor_->offset;
    return actor_->collisionObject->getWorldTransform();
}

btRigidBody* Rigidbody::dynamicBody() const {
    return settings_.isKinematic ? nullptr : rigid();
}

void Rigidbody::applySettings() {
    btRigidBody* body = rigid();
    if (!body) return;
    // The damping is worked out for this step length, so a different fixed step needs
    // applySettings() again.
    const float dt = host().time().fixedDeltaTime();
    body->setDamping(bulletDamping(settings_.drag, dt), bulletDamping(settings_.angularDrag, dt));
    if (settings_.useGravity) {
        body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(bullet::toBt(physics_ ? physics_->gravity() : Vec3{0, -9.81f, 0}));
    } else {
        // Both lines are needed: the flag stops the world from handing its gravity to the body,
        // and the zero clears the gravity the body already stores and would go on applying.
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
    }
    using C = RigidbodyConstraints;
    body->setLinearFactor(
        freeAxes(settings_.constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
    body->setAngularFactor(
        freeAxes(settings_.constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
    // Our default (0.1) is well below Bullet's own 0.8 m/s, which would freeze a toy car
    // rolling to a stop.
    body->setSleepingThresholds(settings_.sleepThreshold, settings_.sleepThreshold);
}

void Rigidbody::settingsChanged() {
    applySettings();
    // A sleeping body would not react to the change: with gravity switched on, for example, it
    // would stay hanging until touched.
    if (btRigidBody* body = dynamicBody()) body->activate(true);
}

void Rigidbody::setMass(float kilograms) {
    settings_.mass = clampedMass(kilograms);
    btRigidBody* body = dynamicBody();
    if (!body) return;
    btVector3 inertia(settings_.mass, settings_.mass, settings_.mass);
    // Stays in use only for a body without parts: 5 kg gives 2 on each axis. Otherwise the shape's
    // own inertia replaces it.
    inertia *= btScalar(0.4);
    if (!actor_->parts.empty()) body->getCollisionShape()->calculateLocalInertia(settings_.mass, inertia);
    body->setMassProps(settings_.mass, inertia);
    // setMassProps changes only the local inertia; this refreshes the world-frame one that torques
    // use.
    body->updateInertiaTensor();
    body->activate(true);
}

void Rigidbody::setDrag(float drag) {
    settings_.drag = clampedDrag(drag);
    settingsChanged();
}

void Rigidbody::setAngularDrag(float drag) {
    settings_.angularDrag = clampedDrag(drag);
    settingsChanged();
}

void Rigidbody::setUseGravity(bool on) {
    if (settings_.useGravity == on) return;
    settings_.useGravity = on;
    settingsChanged();
}

void Rigidbody::setKinematic(bool on) {
    if (settings_.isKinematic == on) return;
    settings_.isKinematic = on;
    if (physics_ && actor_) PhysicsInternals::registry(*physics_).bodyChanged(*this);
}

void Rigidbody::setSleepThreshold(float speed) {
    settings_.sleepThreshold = clampedDrag(speed);
    settingsChanged();
}

void Rigidbody::setConstraints(RigidbodyConstraints constraints) {
    settings_.constraints = constraints;
    settingsChanged();
}

Vec3 Rigidbody::velocity() const {
    const btRigidBody* body = rigid();
    return body ? bullet::toVec3(body->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(const Vec3& v) {
    btRigidBody* body = rigid();
    if (!body) {
        velocity_ = v;
        return;
    }
    if (settings_.isKinematic) return; // kinematic bodies move by their transform
    body->setLinearVelocity(bullet::toBt(v));
    // Setting zero leaves a sleeping body asleep.
    if (v != Vec3{0, 0, 0}) body->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
    const btRigidBody* body = rigid();
    return body ? bullet::toVec3(body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
    btRigidBody* body = rigid();
    if (!body) {
        angularVelocity_ = w;
        return;
    }
    if (settings_.isKinematic) return;
    body->setAngularVelocity(bullet::toBt(w));
    if (w != Vec3{0, 0, 0}) body->activate(true);
}

Vec3 Rigidbody::pointVelocity(const Vec3& worldPoint) const {
    const btRigidBody* body = rigid();
    if (!body) return velocity_;
    // Despite its name, the Bullet call takes an offset from the centre of mass in world axes and
    // adds spin cross offset. Turning at 2 rad/s about Y, a point 3 m along X gets an extra -6 m/s
    // along Z.
    return bullet::toVec3(body->getVelocityInLocalPoint(bullet::toBt(worldPoint) - bodyPose().getOrigin()));
}

void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
    btRigidBody* body = dynamicBody();
    // A zero force returns early so that it does not wake the body.
    if (!body || force == Vec3{0, 0, 0}) return;
    const btVector3 f = bullet::toBt(force);
    switch (mode) {
    case ForceMode::Force:
        body->applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        // Bullet divides by the mass, so multiplying first cancels it: 3 m/s² on 2 kg is applied
        // as 6 N. This relies on settings_.mass matching the Bullet body's mass.
        body->applyCentralForce(f * settings_.mass);
        break;
    case ForceMode::Impulse:
        body->applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        body->applyCentralImpulse(f * settings_.mass);
        break;
    }
    body->activate(true);
}

void Rigidbody::addRelativeForce(const Vec3& force, ForceMode mode) {
    addForce(rotation() * force, mode);
}

void Rigidbody::addTorque(const Vec3& torque, ForceMode mode) {
    btRigidBody* body = dynamicBody();
    if (!body || torque == Vec3{0, 0, 0}) return;
    const btVector3 t = bullet::toBt(torque);
    // Acceleration and velocity change ignore the inertia, so they go through it backwards.
    auto throughInertia = [&](const btVector3& v) {
        const btMatrix3x3& basis = body->getWorldTransform().getBasis();
        const btVector3 inv = body->getInvInertiaDiagLocal();
        btVector3 local = v * basis; // into the body's frame
        // An inverse inertia of 0 marks an axis that cannot turn, so it gets no torque instead of
        // a division by zero. With 0.5, a wanted 3 becomes 6, which Bullet scales back to 3.
        local = btVector3(inv.x() > 0 ? local.x() / inv.x() : 0, inv.y() > 0 ? local.y() / inv.y() : 0,
                          inv.z() > 0 ? local.z() / inv.z() : 0);
        return basis * local;
    };
    switch (mode) {
    case ForceMode::Force:
        body->applyTorque(t);
        break;
    case ForceMode::Acceleration:
        body->applyTorque(throughInertia(t));
        break;
    case ForceMode::Impulse:
        body->applyTorqueImpulse(t);
        break;
    case ForceMode::VelocityChange:
        body->applyTorqueImpulse(throughInertia(t));
        break;
    }
    body->activate(true);
}

void Rigidbody::addRelativeTorque(const Vec3& torque, ForceMode mode) {
    addTorque(rotation() * torque, mode);
}

void Rigidbody::addForceAtPosition(const Vec3& force, const Vec3& worldPosition, ForceMode mode) {
    btRigidBody* body = dynamicBody();
    if (!body || force == Vec3{0, 0, 0}) return;
    // The arm runs from the centre of mass in world axes; a force whose line misses that centre
    // also turns the body.
    const btVector3 arm = bullet::toBt(worldPosition) - bodyPose().getOrigin();
    const btVector3 f = bullet::toBt(force);
    switch (mode) {
    case ForceMode::Force:
        body->applyForce(f, arm);
        break;
    case ForceMode::Acceleration:
        // Only the mass is cancelled here; the turning part still depends on the body's inertia.
        body->applyForce(f * settings_.mass, arm);
        break;
    case ForceMode::Impulse:
        body->applyImpulse(f, arm);
        break;
    case ForceMode::VelocityChange:
        body->applyImpulse(f * settings_.mass, arm);
        break;
    }
    body->activate(true);
}

void Rigidbody::addExplosionForce(float force, const Vec3& centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
    // Written as a negation so that a NaN radius is refused too.
    if (!dynamicBody() || !(radius > 0) || !std::isfinite(force)) return;
    const Vec3 com = worldCentreOfMass();
    const float distance = glm::length(com - centre);
    if (distance > radius) return;
    // Force 100 with radius 5 at distance 2 leaves 60. The real centre sets the strength; the
    // lowered one below only tilts the direction.
    const float falloff = 1.0f - distance / radius;
    Vec3 direction = com - (centre - Vec3{0, upwardsModifier, 0});
    const float length = glm::length(direction);
    // A centre of mass practically on the lowered centre has no usable direction, so it is pushed
    // straight up.
    direction = length > 1e-6f ? direction / length : Vec3{0, 1, 0};
    addForce(direction * (force * falloff), mode);
}

Vec3 Rigidbody::centreOfMass() const {
    if (centreOfMass_) return *centreOfMass_;
    // Called for its flush as well, so that the offset read next is current.
    if (!rigid()) return {0, 0, 0};
    return bullet::toVec3(actor_->offset.getOrigin());
}

void Rigidbody::setCentreOfMass(const Vec3& local) {
    centreOfMass_ = local;
    if (physics_ && actor_) PhysicsInternals::registry(*physics_).bodyChanged(*this);
}

void Rigidbody::resetCentreOfMass() {
    if (!centreOfMass_) return;
    centreOfMass_.reset();
    if (physics_ && actor_) PhysicsInternals::registry(*physics_).bodyChanged(*this);
}

Vec3 Rigidbody::worldCentreOfMass() const {
    if (rigid()) return bullet::toVec3(bodyPose().getOrigin());
    // Scale is not applied to the local centre here.
    return transform().position() + transform().rotation() * centreOfMass();
}

Vec3 Rigidbody::position() const {
    if (!rigid()) return transform().position();
    // The body pose sits at the centre of mass, and inverseOffset leads back to the object.
    // Unrotated, with the centre 1 m above the object and the body at height 5, the object is at
    // 4.
    return bullet::toVec3((bodyPose() * actor_->inverseOffset).getOrigin());
}

Quat Rigidbody::rotation() const {
    if (!rigid()) return transform().rotation();
    return bullet::toQuat((bodyPose() * actor_->inverseOffset).getRotation());
}

void Rigidbody::movePosition(const Vec3& position) {
    if (!rigid()) return;
    // Only records the target and queues the actor; position() does not change yet, and a second
    // call before the step replaces the first. Without a Bullet body the request is dropped.
    movePosition_ = position;
    PhysicsInternals::registry(*physics_).noteMove(*actor_);
    // The activation is forced because Bullet ignores an unforced one for kinematic bodies.
    rigid()->activate(true);
}

void Rigidbody::moveRotation(const Quat& rotation) {
    if (!rigid()) return;
    moveRotation_ = glm::normalize(rotation);
    PhysicsInternals::registry(*physics_).noteMove(*actor_);
    rigid()->activate(true);
}

bool Rigidbody::isSleeping() const {
    const btRigidBody* body = dynamicBody();
    // Kinematic bodies and bodies outside the world count as not sleeping.
    return body && actor_->inWorld && !body->isActive();
}

void Rigidbody::wakeUp() {
    if (btRigidBody* body = dynamicBody()) body->activate(true);
}

void Rigidbody::sleep() {
    btRigidBody* body = dynamicBody();
    if (!body) return;
    // Velocities are cleared first, or the body would resume its old motion on waking.
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->setActivationState(ISLAND_SLEEPING);
}

} // namespace engine
