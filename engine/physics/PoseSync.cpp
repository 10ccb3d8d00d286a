/*
 * Carries poses between transforms and Bullet objects in both directions, with change stamps
 * telling what moved. Before a step or query, moved transforms are pushed into Bullet; after a
 * step, the simulated poses are written back and their new stamps recorded, so that they do not
 * look like moves by the game. A change that a new pose cannot express, such as scale or a part
 * shifted against its body, marks the actor dirty instead. That is why the registry is flushed
 * again after each sync.
 */
#include "engine/physics/PoseSync.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Object.h"
#include "engine/physics/ActorBuilder.h"
#include "engine/physics/ActorRegistry.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Wakes the bodies whose boxes overlap a box (a static collider moved next to them).
struct WakeBodies final : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // A sleeping body does not notice that its support has gone, so it would hang in the air
        // if it were not woken.
        if (!o->isStaticOrKinematicObject()) o->activate(true);
        return true;
    }
};

} // namespace

void PoseSync::place(PhysicsActor& actor) {
    btCollisionObject& o = *actor.collisionObject;
    // The offset leads from the object to its centre of mass: an unrotated object at height 2 with
    // an offset of 0.5 up puts the body at 2.5.
    const btTransform pose = ActorBuilder::worldPose(*actor.object) * actor.offset;
    btDiscreteDynamicsWorld& world = registry_.world().world();
    if (actor.kind == ActorKind::Body) {
        o.setWorldTransform(pose);
        // A kinematic body keeps its previous pose as the start of the step, so Bullet sees it
        // move (and push) instead of jump; a dynamic body is placed.
        if (!actor.rigid()->isKinematicObject()) {
            o.setInterpolationWorldTransform(pose);
            o.activate(true);
        }
        // The world does not refresh the boxes of inactive objects by itself, so a moved one needs
        // it done here.
        world.updateSingleAabb(&o);
        followBody(actor, true);
        return;
    }
    btVector3 oldMin, oldMax;
    // The old box has to be read before the transform is overwritten.
    o.getCollisionShape()->getAabb(o.getWorldTransform(), oldMin, oldMax);
    o.setWorldTransform(pose);
    o.setInterpolationWorldTransform(pose);
    world.updateSingleAabb(&o);
    if (actor.kind == ActorKind::Static) {
        btVector3 newMin, newMax;
        o.getCollisionShape()->getAabb(pose, newMin, newMax);
        // The tested box spans both the old and the new place, to reach bodies that lost their
        // support and bodies now touched. A move from x 0..1 to 5..6 tests 0..6, so bodies in
        // between wake too.
        oldMin.setMin(newMin);
        oldMax.setMax(newMax);
        WakeBodies wake;
        world.getBroadphase()->aabbTest(oldMin, oldMax, wake);
    }
}

void PoseSync::followBody(PhysicsActor& body, bool updateBox) {
    PhysicsActor* sensor = body.sensor;
    if (!sensor || !sensor->inWorld) return;
    // objectPose takes the body's centre-of-mass offset out again, since the sensor has an offset
    // of its own.
    sensor->collisionObject->setWorldTransform(body.objectPose() * sensor->offset);
    if (updateBox) registry_.world().world().updateSingleAabb(sensor->collisionObject.get());
}

void PoseSync::syncActor(PhysicsActor& actor) {
    // Sensors are skipped because they are handled together with their body.
    if (actor.kind == ActorKind::Sensor || !actor.inWorld) return;
    const Transform& t = actor.object->transform();
    const std::uint64_t stamp = t.changeStamp();
    if (stamp != actor.stamp) {
        // Stored before the early returns below, so the same change is not handled again on the
        // next sync.
        actor.stamp = stamp;
        bool rebuild = false;
        // Scale is built into the shapes, so a scale change on either the body or its sensor needs
        // a rebuild, not a new pose.
        const PhysicsActor* holders[] = {&actor, actor.sensor};
        for (const PhysicsActor* holder : holders)
            if (holder)
                for (const ActorPart& p : holder->parts)
                    if (p.object == actor.object && t.lossyScale() != p.scale) rebuild = true;
        // A static collider whose object now hangs below a body belongs to that body.
        if (actor.kind == ActorKind::Static && !actor.members.empty() &&
            ActorRegistry::findBodyHome(*actor.members[0])) {
            registry_.rehome(*actor.members[0]);
            return;
        }
        if (rebuild) {
            registry_.markDirty(actor);
            return;
        }
        place(actor);
    }
    if (!actor.hasChildParts && !(actor.sensor && actor.sensor->hasChildParts)) return;
    PhysicsActor* holders[] = {&actor, actor.sensor};
    for (PhysicsActor* holder : holders) {
        if (!holder) continue;
        for (ActorPart& p : holder->parts) {
            // Parts on the actor's own object were covered by the actor's stamp above.
            if (p.object == actor.object || !p.collider) continue;
            const std::uint64_t s = p.object->transform().changeStamp();
            if (s == p.stamp) continue;
            p.stamp = s;
            // The part's object may have been moved under another body, or out from under this
            // one.
            if (ActorRegistry::findBodyHome(*p.collider) != &actor) {
                registry_.rehome(*p.collider);
                return;
            }
            // Whether the part moved against the body or only with it, rebuilding is exact.
            const btTransform now =
                ActorBuilder::worldPose(*actor.object).inverse() *
                bullet::toBt(p.object->transform().transformPoint(p.collider->shapeCentre()),
                             p.object->transform().rotation());
            // A part carried along by its body has a new stamp but the same relative pose, so
            // small rounding differences are ignored. The length is squared: a shift of 0.001
            // gives 1e-6 and rebuilds, one of 0.000001 gives 1e-12 and does not.
            const bool moved = (now.getOrigin() - p.localPose.getOrigin()).length2() > 1e-10f ||
                               now.getRotation().angleShortestPath(p.localPose.getRotation()) > 1e-5f ||
                               p.object->transform().lossyScale() != p.scale;
            if (moved) registry_.markDirty(actor);
        }
    }
}

void PoseSync::syncMoved() {
    if (Transform::lastChangeStamp() == syncedStamp_) return;
    const auto& actors = registry_.actors();
    // Indexing keeps the loop usable if a rehome changes the list while it runs.
    for (std::size_t i = 0; i < actors.size(); ++i)
        syncActor(*actors[i]);
    syncedStamp_ = Transform::lastChangeStamp();
}

void PoseSync::pollLayers() {
    if (Object::layerChangeCount() == layerChanges_) return;
    layerChanges_ = Object::layerChangeCount();
    ActorBuilder& builder = registry_.builder();
    for (const auto& a : registry_.actors())
        for (const ActorPart& p : a->parts)
            if (p.object->layer() != p.layer) {
                // Layers are refreshed before the pairs, so that the filter is asked again with
                // the new values. One differing part is enough, as the refresh covers the whole
                // actor.
                builder.refreshLayers(*a);
                registry_.world().refreshPairs(*a);
                registry_.noteChange();
                break;
            }
}

int PoseSync::beforeStep() {
    registry_.flush();
    pollLayers();
    syncMoved();
    registry_.flush();
    // Pending moves come after the sync so that they win over the plain transform pose. If only a
    // position or only a rotation was requested, the transform supplies the other.
    for (PhysicsActor* a : registry_.moves()) {
        Rigidbody& rb = *a->body;
        btRigidBody& body = *a->rigid();
        const Transform& t = a->object->transform();
        const btTransform target =
            bullet::toBt(rb.movePosition_.value_or(t.position()), rb.moveRotation_.value_or(t.rotation())) *
            a->offset;
        body.setWorldTransform(target);
        // A kinematic body keeps its old interpolation pose, from which Bullet derives the
        // velocity it pushes with. A dynamic body is simply placed and gains no speed from the
        // move.
        if (!body.isKinematicObject()) body.setInterpolationWorldTransform(target);
        // Forced, because Bullet's plain activate() skips kinematic bodies.
        body.activate(true);
    }
    int awake = registry_.sleeplessCount();
    const auto& rigids = registry_.rigidBodies();
    const auto& bodies = registry_.bodies();
    // The two lists run in parallel: index i names the same body in both.
    for (std::size_t i = 0; i < rigids.size(); ++i) {
        const btRigidBody& body = *rigids[i];
        if (!body.isActive()) continue;
        ++awake;
        // Saved now because the solver overwrites the velocity when it resolves contacts.
        bodies[i]->velocityBeforeStep = bullet::toVec3(body.getLinearVelocity());
    }
    return awake;
}

void PoseSync::writeBack(PhysicsActor& a, bool& onlyOurs) {
    Transform& t = a.object->transform();
    const btTransform pose = a.objectPose();
    t.setPositionAndRotation(bullet::toVec3(pose.getOrigin()), bullet::toQuat(pose.getRotation()));
    a.stamp = t.changeStamp();
    // The sensor's box is left alone here; beforeQuery refreshes it if a query needs it.
    followBody(a, false);
    if (t.childCount() == 0) return;
    // Children (colliders among them) moved with the body; their poses relative to it did not.
    // Other bodies below may have to follow, so the next sync looks at everything.
    onlyOurs = false;
    // Marks the child parts as seen, so the next sync does not compare poses that cannot have
    // changed relative to the body.
    if (a.hasChildParts || (a.sensor && a.sensor->hasChildParts))
        for (PhysicsActor* holder : {&a, a.sensor})
            if (holder)
                for (ActorPart& p : holder->parts)
                    if (p.object != a.object) p.stamp = p.object->transform().changeStamp();
}

void PoseSync::afterStep() {
    bool onlyOurs = true;
    for (PhysicsActor* a : registry_.moves()) {
        Rigidbody& rb = *a->body;
        // A kinematic body was moved in Bullet only, so its transform has to catch up. Dynamic
        // bodies with a pending move are left to the loop below.
        if (a->inWorld && a->rigid()->isKinematicObject()) writeBack(*a, onlyOurs);
        rb.movePosition_.reset();
        rb.moveRotation_.reset();
    }
    registry_.clearMoves();
    const auto& rigids = registry_.rigidBodies();
    const auto& bodies = registry_.bodies();
    for (std::size_t i = 0; i < rigids.size(); ++i) {
        const btRigidBody& body = *rigids[i];
        // Sleeping bodies did not move; kinematic ones follow their transforms.
        if (!body.isActive() || body.isKinematicObject() || !bodies[i]->inWorld) continue;
        writeBack(*bodies[i], onlyOurs);
    }
    // If no written object had children, the changes made here need no follow-up and the next sync
    // can skip its search.
    if (onlyOurs) syncedStamp_ = Transform::lastChangeStamp();
    // Bullet computes boxes early in a step and moves the bodies afterwards, so the boxes now lag
    // behind the poses.
    boxesStale_ = true;
}

void PoseSync::beforeQuery() {
    registry_.flush();
    syncMoved();
    registry_.flush();
    // The boxes are refreshed at most once per step, however many queries follow.
    if (!boxesStale_) return;
    boxesStale_ = false;
    btDiscreteDynamicsWorld& world = registry_.world().world();
    for (PhysicsActor* a : registry_.bodies()) {
        if (!a->inWorld || !a->collisionObject->isActive()) continue;
        world.updateSingleAabb(a->collisionObject.get());
        if (a->sensor && a->sensor->inWorld) world.updateSingleAabb(a->sensor->collisionObject.get());
    }
}

} // namespace engine
