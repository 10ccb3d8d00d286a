/*
 * Runs the simulation step and answers queries against the current Bullet world. PhysicsWorld
 * holds the simulation, ActorRegistry the bodies and colliders in it, PoseSync carries poses
 * between objects and world, and ContactTracker sends the callbacks after a step. Queries
 * synchronise poses first, so they see changes made between steps. Changes to the ignore rules
 * refresh existing pairs and are noted in the registry, so that the next step looks at contacts
 * even when everything sleeps.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Log.h"
#include "engine/physics/ActorBuilder.h"
#include "engine/physics/ActorRegistry.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/OverlapCallback.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PoseSync.h"
#include "engine/physics/RaycastCallback.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

bool finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

Physics::Physics()
    : world_(std::make_unique<PhysicsWorld>(filter_, gravity_)),
      registry_(std::make_unique<ActorRegistry>(*world_, filter_)),
      sync_(std::make_unique<PoseSync>(*registry_)), contacts_(std::make_unique<ContactTracker>()),
      querySphere_(std::make_unique<btSphereShape>(1.0f)),
      queryObject_(std::make_unique<btCollisionObject>()) {
    // The object only borrows the sphere. querySphere_ is declared before queryObject_ and is
    // therefore destroyed after it.
    queryObject_->setCollisionShape(querySphere_.get());
}

Physics::~Physics() {
    // Bodies and colliders normally left with their objects; whatever remains leaves first.
    registry_.reset();
    world_.reset();
}

void Physics::setGravity(const Vec3& gravity) {
    if (!finite(gravity)) {
        Log::error("gravity must be finite; it stays as it was");
        return;
    }
    // Also kept here because sceneStarting creates the next world from it.
    gravity_ = gravity;
    world_->setGravity(gravity);
    for (PhysicsActor* a : registry_->bodies())
        a->body->applySettings();
}

std::size_t Physics::contactPairCount() const {
    return contacts_->pairCount();
}

void Physics::prepareQueries() {
    sync_->beforeQuery();
}

void Physics::fixedStep(Host&, float dt) {
    // settingsDt_ starts at 0, so the first step of non-zero length applies the settings to the
    // bodies too.
    if (dt != settingsDt_) {
        // Drag is applied per step; its Bullet form depends on the step length.
        settingsDt_ = dt;
        for (PhysicsActor* a : registry_->bodies())
            a->body->applySettings();
    }
    const int awakeBefore = sync_->beforeStep();
    // By index: an action that adds others (an object enabled from inside one) does not
    // invalidate the walk; actions never remove themselves while they run.
    for (std::size_t i = 0; i < actions_.size(); ++i)
        actions_[i]->updateAction(&world_->world(), dt);
    // Order matters: the actions above add impulses that this step integrates, and poses are
    // written back before the contact callbacks run, so those see the new positions.
    world_->step(dt);
    sync_->afterStep();
    // With every body asleep and nothing changed, no pair could have started or ended.
    const bool mayHaveChanged = awakeBefore > 0 || registry_->changeCount() != changesSeen_;
    // Recorded before the callbacks. A change made inside one leaves the count different from
    // changesSeen_, and the next step checks contacts again.
    changesSeen_ = registry_->changeCount();
    contacts_->update(world_->dispatcher(), *registry_, mayHaveChanged);
    ++steps_;
}

void Physics::addAction(btActionInterface& action) {
    // Adding an action twice would run it twice per step. The list does not own its actions, so
    // they must be removed before they are destroyed.
    if (std::find(actions_.begin(), actions_.end(), &action) != actions_.end()) return;
    actions_.push_back(&action);
}

void Physics::removeAction(btActionInterface& action) {
    auto it = std::find(actions_.begin(), actions_.end(), &action);
    if (it == actions_.end()) return;
    actions_.erase(it);
}

void Physics::sceneStarting(Host&) {
    auto fresh = std::make_unique<PhysicsWorld>(filter_, gravity_);
    // The old world has to stay alive until the survivors have moved; the assignment below
    // destroys it. Gravity and ignore rules carry over because the new world is built from the
    // same gravity_ and filter_.
    registry_->moveTo(*fresh);
    world_ = std::move(fresh);
    sync_->invalidate();
    ++worlds_;
}

std::optional<RaycastHit> Physics::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                           std::uint32_t layerMask, bool hitTriggers) {
    const float length = glm::length(direction);
    // The negated comparisons also reject NaN, which fails every ordered comparison.
    if (!(maxDistance > 0) || !(length > 1e-8f) || !finite(origin) || !finite(direction)) return std::nullopt;
    const float distance = std::min(maxDistance, maxRayDistance);
    prepareQueries();
    const btVector3 from = bullet::toBt(origin);
    // The direction need not be a unit vector. With (0, 0, 2) and a distance of 10 the factor is
    // 5, and the ray ends 10 units away; a hit at fraction 0.25 then reports a distance of 2.5.
    const btVector3 to = bullet::toBt(origin + direction * (distance / length));
    RaycastCallback cb(from, to, layerMask, hitTriggers);
    world_->world().rayTest(from, to, cb);
    if (!cb.hasHit() || !cb.hit) return std::nullopt;
    RaycastHit hit;
    hit.point = bullet::toVec3(cb.m_hitPointWorld);
    hit.normal = glm::normalize(bullet::toVec3(cb.m_hitNormalWorld));
    hit.distance = cb.m_closestHitFraction * distance;
    hit.collider = cb.hit;
    hit.rigidbody = cb.hit->attachedRigidbody();
    return hit;
}

std::vector<Collider*> Physics::overlapSphere(const Vec3& centre, float radius, std::uint32_t layerMask,
                                              bool hitTriggers) {
    // A radius of 0 is accepted and acts as a tiny sphere, because the radius set below is at
    // least 0.0001.
    if (!(radius >= 0) || !std::isfinite(radius) || !finite(centre)) return {};
    prepareQueries();
    querySphere_->setUnscaledRadius(std::max(radius, 1e-4f));
    queryObject_->setWorldTransform(bullet::translation(centre));
    OverlapCallback cb(*queryObject_, layerMask, hitTriggers);
    world_->world().contactTest(queryObject_.get(), cb);
    // found is a member of a local object, so without the move the vector would be copied.
    return std::move(cb.found);
}

void Physics::refreshPairsOf(const Collider& collider) {
    PhysicsActor* home = ActorRegistry::homeOf(collider);
    if (!home) return;
    world_->refreshPairs(*home);
    // An actor can have a separate sensor actor, whose pairs need refreshing as well.
    if (home->sensor) world_->refreshPairs(*home->sensor);
}

void Physics::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    // An id of 0 means the collider is not in the world. Ignore rules are stored by id, so there
    // would be nothing to attach the rule to.
    if (!a.physicsId() || !b.physicsId()) {
        const Collider& missing = a.physicsId() ? b : a;
        Log::warning("ignoreCollision: the collider on \"" + missing.object().name() +
                     "\" is not in the world (disabled or inactive)");
        return;
    }
    if (&a == &b || filter_.ignored(a.physicsId(), b.physicsId()) == ignore) return;
    filter_.setIgnored(a.physicsId(), b.physicsId(), ignore);
    registry_->flush();
    refreshPairsOf(a);
    refreshPairsOf(b);
    // Without this, a step with every body asleep would skip the contact update, and the exit of a
    // pair that was touching would not be sent.
    registry_->noteChange();
}

bool Physics::collisionIgnored(const Collider& a, const Collider& b) const {
    return a.physicsId() && b.physicsId() && filter_.ignored(a.physicsId(), b.physicsId());
}

void Physics::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= Layers::count || layerB < 0 || layerB >= Layers::count) {
        Log::error("ignoreLayerCollision: layers are 0-31, not " + std::to_string(layerA) + " and " +
                   std::to_string(layerB));
        return;
    }
    // The filter stores whether layers collide, the opposite of ignore. An unchanged setting
    // returns here and avoids the walk over all actors below.
    if (filter_.layersCollide(layerA, layerB) == !ignore) return;
    filter_.setLayersCollide(layerA, layerB, !ignore);
    registry_->flush();
    for (const auto& a : registry_->actors()) {
        registry_->builder().refreshLayers(*a);
        world_->refreshPairs(*a);
    }
    registry_->noteChange();
}

bool Physics::layerCollisionIgnored(int layerA, int layerB) const {
    return !filter_.layersCollide(layerA, layerB);
}

} // namespace engine
