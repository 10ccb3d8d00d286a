/*
 * Decides which actor carries which collider and keeps the actors in step with the components.
 * Adding, moving or changing something mostly just queues it; flush then detaches colliders to be
 * moved, finds homes for waiting ones and rebuilds dirty actors, in that order, since each stage
 * feeds the next. Removal acts at once, so that no queue or actor keeps a pointer to the removed
 * component. The actor list owns the actors, and the other lists hold plain pointers that
 * destroyActor must clear out.
 */
#include "engine/physics/ActorRegistry.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Object.h"
#include "engine/physics/ActorBuilder.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

ActorRegistry::ActorRegistry(PhysicsWorld& world, CollisionFilter& filter)
    : world_(&world), filter_(filter), builder_(std::make_unique<ActorBuilder>(world, filter)) {}

// The world holds pointers to the actors' Bullet objects, so they leave it before the list frees
// them.
ActorRegistry::~ActorRegistry() {
    for (auto& a : actors_)
        world_->remove(*a);
}

PhysicsActor& ActorRegistry::createActor(ActorKind kind, Object& object) {
    auto owned = std::make_unique<PhysicsActor>(kind, object);
    PhysicsActor& a = *owned;
    a.listIndex = actors_.size();
    actors_.push_back(std::move(owned));
    if (kind == ActorKind::Sensor || kind == ActorKind::Controller) ++sleepless_;
    ++changes_;
    return a;
}

// Clears the actor from the queues and lists and frees it, so the reference is dead afterwards.
// Both lists are closed by moving the last entry into the gap: removing index 1 of 4 puts entry 3
// at index 1 and updates its stored index.
void ActorRegistry::destroyActor(PhysicsActor& actor) {
    world_->remove(actor);
    if (actor.dirty) std::erase(dirty_, &actor);
    if (actor.sensor) destroyActor(*actor.sensor);
    if (actor.kind == ActorKind::Body) {
        PhysicsActor* last = bodies_.back();
        bodies_[actor.bodyIndex] = last;
        // rigids_ gets the same swap as bodies_, because the two must match index for index.
        rigids_[actor.bodyIndex] = rigids_.back();
        last->bodyIndex = actor.bodyIndex;
        bodies_.pop_back();
        rigids_.pop_back();
    }
    if (actor.moving) std::erase(moves_, &actor);
    // A sensor's members have the body as their home, so they fail this test and keep it.
    for (Collider* c : actor.members)
        if (c->home_ == &actor) c->home_ = nullptr;
    if (actor.kind == ActorKind::Sensor || actor.kind == ActorKind::Controller) --sleepless_;
    // Read the index only now: destroying the sensor above may have moved this actor to another
    // place in the list.
    const std::size_t index = actor.listIndex;
    actors_[index] = std::move(actors_.back());
    actors_[index]->listIndex = index;
    actors_.pop_back(); // frees `actor`
    ++changes_;
}

// A sensor passes the mark on to its owner, which rebuilds both. The flag keeps an actor from
// being queued twice.
void ActorRegistry::markDirty(PhysicsActor& actor) {
    PhysicsActor& target = actor.kind == ActorKind::Sensor ? *actor.owner : actor;
    if (target.dirty) return;
    target.dirty = true;
    dirty_.push_back(&target);
}

PhysicsActor* ActorRegistry::homeOf(const Collider& collider) {
    return collider.home_;
}

// Walks from the collider's own object up through the parents, so the nearest body wins.
// Rigidbodies without an actor or about to be destroyed are passed over.
PhysicsActor* ActorRegistry::findBodyHome(const Collider& collider) {
    if (collider.standsAlone()) return nullptr;
    for (const Transform* t = &collider.transform(); t; t = t->parent())
        for (const auto& c : t->object().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->actor_ && !c->destroyPending())
                return rb->actor_;
    return nullptr;
}

// A dynamic body reports the velocity saved before the step, since the live one may already
// include the collision response. Sleeping bodies count as still.
Vec3 ActorRegistry::velocityOf(const Collider& collider) {
    const PhysicsActor* home = collider.home_;
    if (!home || home->kind != ActorKind::Body || !home->collisionObject->isActive()) return {0, 0, 0};
    if (home->isDynamic()) return home->velocityBeforeStep;
    return bullet::toVec3(home->rigid()->getLinearVelocity());
}

// An id of 0 marks a collider as unregistered, which makes a second add harmless. The collider
// gets no actor until flush finds it one.
void ActorRegistry::addCollider(Collider& collider) {
    if (collider.physicsId_) return;
    collider.physicsId_ = slots_.acquire(collider);
    collider.home_ = nullptr;
    homeless_.push_back(&collider);
    ++changes_;
}

// Unhooks the collider without queueing it again; that is left to the caller. Static and
// controller actors carry a single collider, so they are destroyed with it, while a body survives
// and is marked for rebuilding.
void ActorRegistry::detach(Collider& collider) {
    PhysicsActor* home = collider.home_;
    if (!home) {
        std::erase(homeless_, &collider);
        return;
    }
    collider.home_ = nullptr;
    std::erase(home->members, &collider);
    if (home->kind != ActorKind::Body) {
        destroyActor(*home);
        return;
    }
    // The body's shape still holds the collider's part: out of the world until rebuilt.
    world_->remove(*home);
    if (home->sensor) {
        world_->remove(*home->sensor);
        std::erase(home->sensor->members, &collider);
    }
    // The old parts live on until the rebuild, so their links to the collider are cut here, as it
    // may be gone by then.
    for (PhysicsActor* a : {home, home->sensor})
        if (a)
            for (ActorPart& p : a->parts)
                if (p.collider == &collider) {
                    p.collider = nullptr;
                    if (p.shape) p.shape->setUserPointer(nullptr);
                }
    markDirty(*home);
    ++changes_;
}

void ActorRegistry::removeCollider(Collider& collider) {
    if (!collider.physicsId_) return;
    std::erase(rehoming_, &collider);
    detach(collider);
    // The filter must forget the id while it is still held; the field is zeroed last because both
    // calls read it.
    filter_.forget(collider.physicsId_);
    slots_.release(collider.physicsId_);
    collider.physicsId_ = 0;
    ++changes_;
}

void ActorRegistry::colliderChanged(Collider& collider) {
    if (collider.home_) markDirty(*collider.home_);
}

// Takes over registered colliders at and below the body that now belong to another actor, stopping
// at objects with a body of their own. Homeless ones are skipped, as flush will find this body for
// them.
void ActorRegistry::gatherSubtree(PhysicsActor& body, Transform& t) {
    Object& o = t.object();
    if (&o != body.object)
        for (const auto& c : o.components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->actor_)
                return; // has a body of its own
    for (const auto& c : o.components()) {
        auto* collider = dynamic_cast<Collider*>(c.get());
        if (!collider || !collider->physicsId_ || !collider->home_ || collider->home_ == &body) continue;
        if (collider->standsAlone()) continue;
        detach(*collider);
        collider->home_ = &body;
        body.members.push_back(collider);
    }
    for (Transform* child : std::vector<Transform*>(t.children()))
        gatherSubtree(body, *child);
}

void ActorRegistry::addBody(Rigidbody& rb) {
    if (rb.actor_) return;
    PhysicsActor& actor = createActor(ActorKind::Body, rb.object());
    actor.body = &rb;
    auto* empty = new btEmptyShape();
    actor.emptyShape.reset(empty);
    // Kinematic bodies start with mass 0. There is no motion state, so the pose is set directly,
    // and the empty shape serves until the first rebuild.
    btRigidBody::btRigidBodyConstructionInfo info(rb.isKinematic() ? 0 : rb.mass(), nullptr, empty);
    auto body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(&actor);
    body->setWorldTransform(ActorBuilder::worldPose(rb.object()));
    // Starts from the velocities kept in the component, which removeBody saves, so a body removed
    // and added again carries on moving.
    body->setLinearVelocity(bullet::toBt(rb.velocity_));
    body->setAngularVelocity(bullet::toBt(rb.angularVelocity_));
    actor.bodyIndex = bodies_.size();
    bodies_.push_back(&actor);
    rigids_.push_back(body.get());
    actor.collisionObject = std::move(body);
    rb.actor_ = &actor;
    rb.applySettings();
    // markDirty returns early on a set flag, so it is cleared first to be sure the new actor is
    // queued.
    actor.dirty = false;
    markDirty(actor);
    gatherSubtree(actor, rb.transform());
}

// The velocities must be read before destroyActor frees the Bullet body. Its colliders go back to
// the waiting list and may become static or join a body further up.
void ActorRegistry::removeBody(Rigidbody& rb) {
    PhysicsActor* actor = rb.actor_;
    if (!actor) return;
    btRigidBody* body = actor->rigid();
    rb.velocity_ = bullet::toVec3(body->getLinearVelocity());
    rb.angularVelocity_ = bullet::toVec3(body->getAngularVelocity());
    for (Collider* c : actor->members) {
        c->home_ = nullptr;
        homeless_.push_back(c);
    }
    actor->members.clear();
    rb.actor_ = nullptr;
    destroyActor(*actor);
}

void ActorRegistry::noteMove(PhysicsActor& body) {
    if (body.moving) return;
    body.moving = true;
    moves_.push_back(&body);
}

void ActorRegistry::clearMoves() {
    for (PhysicsActor* a : moves_)
        a->moving = false;
    moves_.clear();
}

void ActorRegistry::bodyChanged(Rigidbody& rb) {
    if (rb.actor_) markDirty(*rb.actor_);
}

// Picks one of three homes: a controller actor for a collider that stands alone, the nearest body,
// or a new static actor. A box under an object with a body joins that body; without one it becomes
// static.
void ActorRegistry::home(Collider& collider) {
    if (collider.standsAlone()) {
        PhysicsActor& a = createActor(ActorKind::Controller, collider.object());
        a.members.push_back(&collider);
        collider.home_ = &a;
        a.dirty = false;
        markDirty(a);
    } else if (PhysicsActor* body = findBodyHome(collider)) {
        body->members.push_back(&collider);
        collider.home_ = body;
        markDirty(*body);
    } else {
        PhysicsActor& a = createActor(ActorKind::Static, collider.object());
        a.members.push_back(&collider);
        collider.home_ = &a;
        a.dirty = false;
        markDirty(a);
    }
}

// Matches the sensor to the present split before building, because the builder fills a sensor but
// does not create one. Turning the last separate trigger into a solid collider removes the sensor.
void ActorRegistry::rebuild(PhysicsActor& actor) {
    actor.dirty = false;
    if (actor.kind == ActorKind::Body) {
        std::vector<Collider*> bodyColliders, sensorColliders;
        ActorBuilder::splitMembers(actor, bodyColliders, sensorColliders);
        if (!sensorColliders.empty() && !actor.sensor) {
            PhysicsActor& s = createActor(ActorKind::Sensor, *actor.object);
            s.owner = &actor;
            s.body = actor.body;
            s.dirty = false;
            actor.sensor = &s;
        } else if (sensorColliders.empty() && actor.sensor) {
            PhysicsActor* s = actor.sensor;
            actor.sensor = nullptr;
            s->members.clear();
            destroyActor(*s);
        }
    }
    builder_->build(actor);
}

bool ActorRegistry::flush() {
    if (!pending()) return false;
    std::vector<Collider*> moving;
    moving.swap(rehoming_);
    for (Collider* c : moving)
        if (c->physicsId_ && c->home_) {
            detach(*c);
            homeless_.push_back(c);
        }
    while (!homeless_.empty()) {
        std::vector<Collider*> waiting;
        waiting.swap(homeless_);
        for (Collider* c : waiting)
            if (c->physicsId_ && !c->home_) home(*c);
    }
    // Rebuilding never queues more work, but keep the loop honest if it ever does.
    while (!dirty_.empty()) {
        std::vector<PhysicsActor*> batch;
        // Swapping the list out first means that work queued during a rebuild lands in a fresh
        // list, not in the one being walked.
        batch.swap(dirty_);
        for (PhysicsActor* a : batch)
            rebuild(*a);
    }
    ++changes_;
    return true;
}

// Actors leave the old world before the pointer changes. The builder is made anew because it holds
// its world by reference, and the actors enter the new world as flush rebuilds them.
void ActorRegistry::moveTo(PhysicsWorld& world) {
    for (auto& a : actors_)
        world_->remove(*a);
    world_ = &world;
    builder_ = std::make_unique<ActorBuilder>(world, filter_);
    for (auto& a : actors_)
        if (a->kind != ActorKind::Sensor) markDirty(*a);
    ++changes_;
}

} // namespace engine
