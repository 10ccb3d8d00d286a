// Every collider and body the physics service knows, and which actor carries which collider:
// a collider joins the nearest body on its object or above it, or becomes static. Changes are
// queued and applied by `flush` (before each step and query), so a template with many
// colliders builds its body once. Physics internals.
#pragma once

#include <memory>
#include <vector>

#include "engine/physics/ColliderSlots.h"
#include "engine/physics/PhysicsActor.h"

namespace engine {

class ActorBuilder;
class Collider;
class CollisionFilter;
class PhysicsWorld;
class Rigidbody;
class Transform;

class ActorRegistry {
public:
    ActorRegistry(PhysicsWorld& world, CollisionFilter& filter);
    ~ActorRegistry();
    ActorRegistry(const ActorRegistry&) = delete;
    ActorRegistry& operator=(const ActorRegistry&) = delete;

    void addCollider(Collider& collider);
    // At once: the collider leaves the world and its id is given up.
    void removeCollider(Collider& collider);
    // Size, centre, trigger switch or material changed.
    void colliderChanged(Collider& collider);
    void addBody(Rigidbody& body);
    // At once: the body leaves the world; its colliders look for a new home at the next flush.
    void removeBody(Rigidbody& body);
    // Kinematic switch or centre of mass changed.
    void bodyChanged(Rigidbody& body);

    // Homes waiting colliders and rebuilds changed actors. Returns whether anything changed.
    bool flush();
    bool pending() const { return !homeless_.empty() || !dirty_.empty() || !rehoming_.empty(); }
    void markDirty(PhysicsActor& actor);
    // A collider that may now belong elsewhere (its object was reparented); it moves at the
    // next flush, so callers may be walking the actor list.
    void rehome(Collider& collider) { rehoming_.push_back(&collider); }
    // After a scene change: everything moves into the new world (at the next flush).
    void moveTo(PhysicsWorld& world);

    Collider* collider(std::uint32_t id) const { return slots_.get(id); }
    // The actor a collider is homed in (a body's actor for its triggers too); nullptr while
    // it waits for a home.
    static PhysicsActor* homeOf(const Collider& collider);
    // The body actor a collider would join now.
    static PhysicsActor* findBodyHome(const Collider& collider);
    // The velocity of the body carrying a collider as it entered the step (0 for static ones).
    static Vec3 velocityOf(const Collider& collider);

    const std::vector<std::unique_ptr<PhysicsActor>>& actors() const { return actors_; }
    const std::vector<PhysicsActor*>& bodies() const { return bodies_; }
    // The Bullet bodies of `bodies()`, index for index: the per-step loops mostly need only these.
    const std::vector<btRigidBody*>& rigidBodies() const { return rigids_; }
    // Bodies told to movePosition/moveRotation, until the step that moves them.
    void noteMove(PhysicsActor& body);
    const std::vector<PhysicsActor*>& moves() const { return moves_; }
    void clearMoves();
    PhysicsWorld& world() const { return *world_; }
    ActorBuilder& builder() const { return *builder_; }
    // Counts structural changes, so the contact pass can tell that pairs may have changed.
    std::uint64_t changeCount() const { return changes_; }
    // Pairs were worked out again (a filter or layer change).
    void noteChange() { ++changes_; }
    // Sensors and controllers: actors that never sleep.
    int sleeplessCount() const { return sleepless_; }

private:
    PhysicsActor& createActor(ActorKind kind, Object& object);
    void destroyActor(PhysicsActor& actor);
    void detach(Collider& collider);
    void home(Collider& collider);
    void rebuild(PhysicsActor& actor);
    void gatherSubtree(PhysicsActor& body, Transform& t);

    PhysicsWorld* world_;
    CollisionFilter& filter_;
    std::unique_ptr<ActorBuilder> builder_;
    ColliderSlots slots_;
    std::vector<std::unique_ptr<PhysicsActor>> actors_;
    std::vector<PhysicsActor*> bodies_;
    std::vector<btRigidBody*> rigids_;
    std::vector<PhysicsActor*> moves_;
    std::vector<Collider*> homeless_;
    std::vector<PhysicsActor*> dirty_;
    std::vector<Collider*> rehoming_;
    std::uint64_t changes_ = 0;
    int sleepless_ = 0;
};

} // namespace engine
