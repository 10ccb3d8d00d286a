/*
 * Builds and owns one Bullet dynamics world and plugs the engine's filter and material rules into
 * Bullet's callbacks. A pair of actors is judged when their boxes meet, then compound children are
 * judged by their colliders, and contact friction and bounce come from the materials involved.
 * Actors enter and leave through add and remove, which keep inWorld in step with the Bullet world.
 * The filter is held by pointer, so it must outlive this world.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/Object.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsActor.h"
#include "engine/physics/PhysicsInternals.h"

namespace engine {
namespace {

// Sits on the pair cache, so a refused pair is never stored and gets no narrow-phase work.
struct ActorPairFilter final : btOverlapFilterCallback {
    explicit ActorPairFilter(const CollisionFilter& f) : filter(&f) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const PhysicsActor* a = PhysicsActor::of(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const PhysicsActor* b = PhysicsActor::of(static_cast<const btCollisionObject*>(p1->m_clientObject));
        // Objects without an actor get Bullet's usual group and mask test, where both sides have
        // to accept the other.
        if (!a || !b)
            return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) &&
                   (p1->m_collisionFilterGroup & p0->m_collisionFilterMask);
        return filter->actorsMayTouch(*a, *b);
    }
    const CollisionFilter* filter;
};

// Inside compound shapes Bullet asks per child; the shapes name their colliders.
bool childShapesMayTouch(const btCollisionShape* s0, const btCollisionShape* s1) {
    const auto* c0 = static_cast<const Collider*>(s0->getUserPointer());
    const auto* c1 = static_cast<const Collider*>(s1->getUserPointer());
    // Shapes that name no collider, or a first collider with no physics yet, are let through,
    // because there is no filter to ask.
    if (!c0 || !c1 || !c0->physics()) return true;
    return PhysicsInternals::filter(*c0->physics()).partsMayTouch(c0->physicsId(), c0->object().layer(), c1->physicsId(),
                                                 c1->object().layer());
}

// A valid child index of a compound picks that part's own material. An actor without a compound
// answers with its first part whatever the index is, so Bullet's -1 works there.
const PhysicsMaterial* partMaterial(const btCollisionObjectWrapper* wrap, int index) {
    const PhysicsActor* actor = PhysicsActor::of(wrap->getCollisionObject());
    if (!actor) return nullptr;
    if (const ActorPart* part = actor->part(index); part && part->collider)
        return &part->collider->material();
    // Reached when the index names no part, for example in an actor whose parts are empty.
    return &actor->material;
}

bool customMaterial(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                    const btCollisionObjectWrapper* w1, int, int index1) {
    const PhysicsMaterial* m0 = partMaterial(w0, index0);
    const PhysicsMaterial* m1 = partMaterial(w1, index1);
    if (m0 && m1) {
        cp.m_combinedFriction =
            PhysicsMaterial::combine(m0->friction, m0->frictionCombine, m1->friction, m1->frictionCombine);
        cp.m_combinedRestitution =
            PhysicsMaterial::combine(m0->bounciness, m0->bounceCombine, m1->bounciness, m1->bounceCombine);
    }
    return true;
}

// Works on whole objects: the numbers come from the Bullet objects, the combine modes from the
// actors' materials.
btScalar combinedFriction(const btCollisionObject* o0, const btCollisionObject* o1) {
    const PhysicsActor* a = PhysicsActor::of(o0);
    const PhysicsActor* b = PhysicsActor::of(o1);
    // Without two actors the product applies, capped at 10: 4 and 3 give 10, not 12.
    if (!a || !b) return btMin(o0->getFriction() * o1->getFriction(), btScalar(10));
    return PhysicsMaterial::combine(o0->getFriction(), a->material.frictionCombine, o1->getFriction(),
                                    b->material.frictionCombine);
}

btScalar combinedRestitution(const btCollisionObject* o0, const btCollisionObject* o1) {
    const PhysicsActor* a = PhysicsActor::of(o0);
    const PhysicsActor* b = PhysicsActor::of(o1);
    if (!a || !b) return o0->getRestitution() * o1->getRestitution();
    return PhysicsMaterial::combine(o0->getRestitution(), a->material.bounceCombine, o1->getRestitution(),
                                    b->material.bounceCombine);
}

} // namespace

void PhysicsWorld::installCallbacks() {
    // The hooks are Bullet globals shared by all worlds in the process; the static initialiser
    // sets them once, however many worlds are built.
    static const bool installed = [] {
        gCompoundChildShapePairCallback = childShapesMayTouch;
        gCompoundCompoundChildShapePairCallback = childShapesMayTouch;
        gContactAddedCallback = customMaterial;
        gCalculateCombinedFrictionCallback = combinedFriction;
        gCalculateCombinedRestitutionCallback = combinedRestitution;
        return true;
    }();
    (void)installed;
}

void PhysicsWorld::tune(btDiscreteDynamicsWorld& world) {
    // Static colliders only move when their transform does; the sync updates their boxes then,
    // so the step need not recompute every box in the level each time.
    world.setForceUpdateAllAabbs(false);
}

// Members are built in declaration order, and the world takes raw pointers to the four before it,
// so reordering the fields would hand it pieces that do not exist yet.
PhysicsWorld::PhysicsWorld(const CollisionFilter& filter, const Vec3& gravity)
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())),
      pairFilter_(std::make_unique<ActorPairFilter>(filter)) {
    installCallbacks();
    world_->getPairCache()->setOverlapFilterCallback(pairFilter_.get());
    world_->setGravity(bullet::toBt(gravity));
    tune(*world_);
}

PhysicsWorld::~PhysicsWorld() {
    // Whatever is still in the world (nothing, normally) leaves before the world goes.
    for (int i = world_->getNumCollisionObjects() - 1; i >= 0; --i) {
        // Walks backwards because each removal shrinks the array and may move its last entry into
        // the gap.
        btCollisionObject* o = world_->getCollisionObjectArray()[i];
        if (PhysicsActor* a = PhysicsActor::of(o)) a->inWorld = false;
        world_->removeCollisionObject(o);
    }
}

void PhysicsWorld::setGravity(const Vec3& gravity) {
    world_->setGravity(bullet::toBt(gravity));
}

// Adding twice does nothing. Bodies go through addRigidBody so that Bullet simulates them. The
// groups and masks are only placeholders, as the pair filter ignores them between two actors.
void PhysicsWorld::add(PhysicsActor& actor) {
    if (actor.inWorld) return;
    if (btRigidBody* rb = actor.rigid())
        world_->addRigidBody(rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    else
        world_->addCollisionObject(actor.collisionObject.get(), btBroadphaseProxy::DefaultFilter,
                                   btBroadphaseProxy::AllFilter);
    actor.inWorld = true;
}

void PhysicsWorld::remove(PhysicsActor& actor) {
    if (!actor.inWorld) return;
    if (btRigidBody* rb = actor.rigid())
        world_->removeRigidBody(rb);
    else
        world_->removeCollisionObject(actor.collisionObject.get());
    actor.inWorld = false;
}

// Bullet drops the object's broadphase proxy and makes a new one, so its overlaps pass through the
// pair filter again. Without this, pairs accepted earlier would stay.
void PhysicsWorld::refreshPairs(PhysicsActor& actor) {
    if (actor.inWorld) world_->refreshBroadphaseProxy(actor.collisionObject.get());
}

void PhysicsWorld::step(float dt) {
    // With zero substeps Bullet advances once by exactly dt, with no accumulator and no
    // interpolation, so the caller has to supply a steady step length.
    world_->stepSimulation(dt, 0);
}

} // namespace engine
