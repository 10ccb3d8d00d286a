/*
 * Runs a Bullet ray-cast vehicle from a list of wheels held in wheels_. While the component is
 * enabled, an action in the physics world calls step(), which fetches the vehicle, copies the
 * controls in, lets Bullet update it, adds the anti-roll impulses and copies the results back.
 * wheels_ is the lasting state; the Bullet vehicle is built from it on demand and thrown away on
 * disable or when its body, world, centre of mass or wheel count no longer match. Index i must
 * mean the same wheel in both lists.
 */
#include "engine/physics/WheelSet.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/Host.h"
#include "engine/core/Object.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsActor.h"
#include "engine/physics/PhysicsInternals.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastCallback.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// The physics service calls this before each world step.
class WheelSetAction final : public btActionInterface {
public:
    explicit WheelSetAction(WheelSet& wheels) : wheels_(wheels) {}
    void updateAction(btCollisionWorld*, btScalar dt) override { wheels_.step(static_cast<float>(dt)); }
    void debugDraw(btIDebugDraw*) override {}

private:
    WheelSet& wheels_;
};

// Wheel rays with the game's rules: they skip triggers, the layers the wheels do not stand on,
// and the vehicle's own body.
class WheelRaycaster final : public btVehicleRaycaster {
public:
    WheelRaycaster(btDynamicsWorld& world, const PhysicsActor& self, std::uint32_t layers)
        : world_(world), self_(self), layers_(layers) {}
    void setLayers(std::uint32_t layers) { layers_ = layers; }

    // Bullet takes a non-null return as ground contact and works out the spring length from
    // m_distFraction. The ray is rest length plus radius long: with both at 0.1, a hit at fraction
    // 0.9 is 0.18 along the ray, which leaves a spring of 0.08.
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        RaycastCallback cb(from, to, layers_, false);
        cb.ignored = &self_;
        // Bullet's default ray-versus-convex test is approximate by centimetres against a large
        // box (the ground), which shakes a parked car on its springs; GJK is exact enough.
        cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        world_.rayTest(from, to, cb);
        if (!cb.hasHit() || !cb.hit) return nullptr;
        result.m_hitPointInWorld = cb.m_hitPointWorld;
        result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
        result.m_distFraction = cb.m_closestHitFraction;
        return const_cast<btCollisionObject*>(cb.m_collisionObject);
    }

private:
    btDynamicsWorld& world_;
    const PhysicsActor& self_;
    std::uint32_t layers_;
};

namespace {

// Has to run before std::max or std::clamp, because a NaN passes through those unchanged and would
// reach the solver.
float finiteOr(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

} // namespace

WheelSet::WheelSet() = default;
WheelSet::WheelSet(const WheelTuning& tuning) : tuning_(tuning) {}

// The action holds a reference to this object, so it must leave the physics service before action_
// is freed.
WheelSet::~WheelSet() {
    if (physics_ && action_) PhysicsInternals::removeAction(*physics_, *action_);
}

void WheelSet::onEnable() {
    physics_.hold(host().service<Physics>());
    // The action is made once and kept over later disables; only its registration comes and goes.
    if (!action_) action_ = std::make_unique<WheelSetAction>(*this);
    PhysicsInternals::addAction(*physics_, *action_);
}

void WheelSet::onDisable() {
    if (physics_ && action_) PhysicsInternals::removeAction(*physics_, *action_);
    // The vehicle keeps a plain pointer to the raycaster, so it goes first. wheels_ stays, and
    // enabling again rebuilds from the last spring lengths and spin angles.
    vehicle_.reset();
    raycaster_.reset();
    builtFor_ = nullptr;
}

// A radius of -1 becomes 0.01 and a NaN one becomes 0.1; a negative rest length becomes 0. The
// vehicle is not touched here: vehicleFor() sees the different count and rebuilds.
int WheelSet::addWheel(const WheelDesc& desc) {
    Wheel w;
    w.desc = desc;
    w.desc.radius = std::max(finiteOr(desc.radius, 0.1f), 0.01f);
    w.desc.restLength = std::max(finiteOr(desc.restLength, 0.1f), 0.0f);
    w.suspensionLength = w.desc.restLength;
    wheels_.push_back(w);
    return static_cast<int>(wheels_.size()) - 1;
}

// Only marks the change; vehicleFor() copies the values into Bullet at the next step. The body is
// woken because step() applies no forces to a sleeping one, so new springs would have no effect.
void WheelSet::setTuning(const WheelTuning& tuning) {
    tuning_ = tuning;
    tuningChanged_ = true;
    if (Rigidbody* body = getComponent<Rigidbody>()) body->wakeUp();
}

void WheelSet::setGroundLayers(std::uint32_t mask) {
    groundLayers_ = mask;
    // The same flag covers the layers, since vehicleFor() hands them to the raycaster along with
    // the tuning.
    tuningChanged_ = true;
    // What it stands on changed: a parked body must look again.
    if (Rigidbody* body = getComponent<Rigidbody>()) body->wakeUp();
}

void WheelSet::setEngineForce(int wheel, float newtons) {
    at(wheel).engineForce = finiteOr(newtons, 0.0f);
}

void WheelSet::setBrake(int wheel, float newtons) {
    at(wheel).brake = std::max(finiteOr(newtons, 0.0f), 0.0f);
}

void WheelSet::setSteering(int wheel, float degrees) {
    // A bad index throws from at(). Non-finite angles become 0, and the clamp stops a wheel just
    // short of standing square across its heading.
    at(wheel).steering = std::clamp(finiteOr(degrees, 0.0f), -89.0f, 89.0f);
}

int WheelSet::groundedCount() const {
    return static_cast<int>(std::count_if(wheels_.begin(), wheels_.end(), [](const Wheel& w) { return w.grounded; }));
}

Vec3 WheelSet::wheelLocalPosition(int wheel) const {
    const Wheel& w = at(wheel);
    return w.desc.connection + Vec3{0, -w.suspensionLength, 0};
}

Quat WheelSet::wheelLocalRotation(int wheel) const {
    const Wheel& w = at(wheel);
    const Quat steer = glm::angleAxis(glm::radians(w.steering), Vec3{0, 1, 0});
    const Quat roll = glm::angleAxis(glm::radians(w.spinDegrees), Vec3{1, 0, 0});
    // The right-hand rotation applies first: the wheel spins about its own axle, then the steering
    // turns wheel and axle together. Swapped, a steered wheel would wobble as it rolls.
    return steer * roll;
}

// Both copies need the reset: wheels_ is what readers see until the next step, and step() would
// overwrite it with the old values left in Bullet. The spin angle stays as it is; only the turning
// per step is cleared.
void WheelSet::resetWheels() {
    for (Wheel& w : wheels_) {
        w.suspensionLength = w.desc.restLength;
        w.grounded = false;
    }
    if (!vehicle_) return;
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
        btWheelInfo& info = vehicle_->getWheelInfo(i);
        info.m_raycastInfo.m_suspensionLength = info.getSuspensionRestLength();
        info.m_suspensionRelativeVelocity = 0;
        info.m_deltaRotation = 0;
        info.m_raycastInfo.m_isInContact = false;
    }
}

// Expects a body whose actor is in the world, which vehicleFor() has checked.
void WheelSet::buildVehicle(btRigidBody& chassis) {
    PhysicsActor& actor = *getComponent<Rigidbody>()->actor();
    btDiscreteDynamicsWorld& world = PhysicsInternals::world(*physics_).world();
    raycaster_ = std::make_unique<WheelRaycaster>(world, actor, groundLayers_);
    builtWorld_ = &world;
    btRaycastVehicle::btVehicleTuning tuning;
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning, &chassis, raycaster_.get());
    vehicle_->setCoordinateSystem(0, 1, 2);
    // The Bullet body sits at the centre of mass; the wheels hang from the object's frame.
    const btTransform& toBody = actor.inverseOffset;
    // Directions take only the rotation of the offset, while the connection points below take the
    // whole transform. Up (0,1,0) crossed with the axle (-1,0,0) gives (0,0,1), so unsteered
    // wheels head along the object's +z.
    const btVector3 down = toBody.getBasis() * btVector3(0, -1, 0);
    const btVector3 axle = toBody.getBasis() * btVector3(-1, 0, 0);
    for (const Wheel& w : wheels_) {
        btWheelInfo& info = vehicle_->addWheel(toBody * bullet::toBt(w.desc.connection), down, axle,
                                               w.desc.restLength, w.desc.radius, tuning, w.desc.steered);
        // Carries the pose over, so a rebuild in mid-drive does not snap the drawn wheel back to
        // angle 0.
        info.m_raycastInfo.m_suspensionLength = w.suspensionLength;
        info.m_rotation = glm::radians(w.spinDegrees);
    }
    builtFor_ = &chassis;
    builtOffset_ = bullet::toVec3(actor.offset.getOrigin());
    builtWheels_ = wheels_.size();
    // The new wheels hold Bullet's default tuning; the flag makes vehicleFor() replace it before
    // the vehicle is used.
    tuningChanged_ = true;
}

btRaycastVehicle* WheelSet::vehicleFor(Rigidbody& body) {
    PhysicsActor* actor = body.actor();
    if (!actor || !actor->inWorld || body.isKinematic()) return nullptr;
    btRigidBody* chassis = actor->rigid();
    if (!chassis || chassis->getInvMass() == 0) return nullptr;
    // The connection points are stored relative to the centre of mass, so a shift of it makes them
    // stale just as a new body or world does.
    if (!vehicle_ || builtFor_ != chassis || builtWheels_ != wheels_.size() ||
        builtWorld_ != &PhysicsInternals::world(*physics_).world() ||
        builtOffset_ != bullet::toVec3(actor->offset.getOrigin()))
        buildVehicle(*chassis);
    if (tuningChanged_) {
        const float mass = body.mass();
        for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
            btWheelInfo& info = vehicle_->getWheelInfo(i);
            // Bullet multiplies the spring and damper result by the chassis mass itself, so these
            // go in per kilogram. The anti-roll bar gets no such help and is scaled in
            // applyAntiRoll().
            info.m_suspensionStiffness = tuning_.suspensionStiffness;
            info.m_wheelsDampingCompression = tuning_.dampingCompression;
            info.m_wheelsDampingRelaxation = tuning_.dampingRelaxation;
            // Bullet wants centimetres here: 0.08 m becomes 8.
            info.m_maxSuspensionTravelCm = tuning_.maxSuspensionTravel * 100.0f;
            info.m_frictionSlip = tuning_.frictionSlip;
            info.m_rollInfluence = tuning_.rollInfluence;
            // Bullet caps the spring in newtons; the cap must not bite for a heavy toy body.
            info.m_maxSuspensionForce = mass * 9.81f * 50.0f;
        }
        raycaster_->setLayers(groundLayers_);
        tuningChanged_ = false;
    }
    return vehicle_.get();
}

void WheelSet::applyAntiRoll(btRigidBody& chassis, float dt) {
    if (tuning_.antiRoll <= 0) return;
    // Dividing by the inverse mass multiplies by the mass; vehicleFor() has already turned away
    // bodies where it is zero. A tuning of 30 on a 10 kg body gives 300 N per metre of difference.
    const float perMass = tuning_.antiRoll / chassis.getInvMass();
    for (std::size_t a = 0; a < wheels_.size(); ++a) {
        const int axle = wheels_[a].desc.axle;
        if (axle < 0) continue;
        for (std::size_t b = a + 1; b < wheels_.size(); ++b) {
            if (wheels_[b].desc.axle != axle) continue;
            const btWheelInfo& wa = vehicle_->getWheelInfo(static_cast<int>(a));
            const btWheelInfo& wb = vehicle_->getWheelInfo(static_cast<int>(b));
            // With both wheels in the air there is no ground to push against. With one in the air,
            // that wheel counts as uncompressed and gets no impulse.
            if (!wa.m_raycastInfo.m_isInContact && !wb.m_raycastInfo.m_isInContact) break;
            // The more compressed side is pushed down less: the bar lifts it and presses the other.
            const float travelA = wa.m_raycastInfo.m_isInContact
                                      ? wa.getSuspensionRestLength() - wa.m_raycastInfo.m_suspensionLength
                                      : 0.0f;
            const float travelB = wb.m_raycastInfo.m_isInContact
                                      ? wb.getSuspensionRestLength() - wb.m_raycastInfo.m_suspensionLength
                                      : 0.0f;
            // At 300 N per metre, travels of 0.05 and 0.02 give 9 N: up at wheel a, down at wheel
            // b. When both touch, the two cancel as lift and leave only a turning effect.
            const float force = (travelA - travelB) * perMass;
            const btVector3 up = -wa.m_raycastInfo.m_wheelDirectionWS;
            const btVector3 centre = chassis.getCenterOfMassPosition();
            if (wa.m_raycastInfo.m_isInContact)
                chassis.applyImpulse(up * (force * dt), wa.m_raycastInfo.m_hardPointWS - centre);
            if (wb.m_raycastInfo.m_isInContact)
                chassis.applyImpulse(up * (-force * dt), wb.m_raycastInfo.m_hardPointWS - centre);
            // A wheel pairs only with the next one on its axle, so an axle of two is handled once.
            break;
        }
    }
}

void WheelSet::step(float dt) {
    if (!isActiveAndEnabled() || wheels_.empty()) return;
    Rigidbody* body = getComponent<Rigidbody>();
    if (!body) return;
    btRaycastVehicle* vehicle = vehicleFor(*body);
    if (!vehicle) return;
    btRigidBody& chassis = *body->actor()->rigid();
    // A sleeping body does not integrate: pushing it would only store up velocity.
    if (!chassis.isActive()) return;
    // Controls are sent on every step, so a rebuilt vehicle gets them too. A brake of 100 N at a
    // step of 0.02 s becomes an impulse of 2.
    for (int i = 0; i < vehicle->getNumWheels(); ++i) {
        const Wheel& w = wheels_[static_cast<std::size_t>(i)];
        vehicle->applyEngineForce(w.engineForce, i);
        // Bullet's brake is the most impulse a step may spend stopping the wheel's rolling.
        vehicle->setBrake(w.brake * dt, i);
        vehicle->setSteeringValue(glm::radians(w.steering), i);
    }
    // Casts the rays and applies suspension and friction. The anti-roll pass reads the contacts
    // and spring lengths found here, so it must follow.
    vehicle->updateVehicle(dt);
    applyAntiRoll(chassis, dt);
    for (int i = 0; i < vehicle->getNumWheels(); ++i) {
        const btWheelInfo& info = vehicle->getWheelInfo(i);
        Wheel& w = wheels_[static_cast<std::size_t>(i)];
        w.grounded = info.m_raycastInfo.m_isInContact;
        w.suspensionLength = info.m_raycastInfo.m_suspensionLength;
        // Keeps the angle small however far the car drives, with its sign: 725 becomes 5 and -370
        // becomes -10.
        w.spinDegrees = std::fmod(glm::degrees(info.m_rotation), 360.0f);
        w.contact = bullet::toVec3(info.m_raycastInfo.m_contactPointWS);
    }
    ++steps_;
}

} // namespace engine
