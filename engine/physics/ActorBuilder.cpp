/*
 * Rebuilds the Bullet side of an actor from its member colliders. A build takes the actor out of
 * the world, makes a part per usable collider, joins the parts into one shape, sets flags, mass,
 * pose, material and layers, and adds the actor back. The actor offset links the two pose systems:
 * the Bullet transform is the object's pose times that offset, so the shape must be assembled
 * before the transform is set. A sensor is built along with its body, from the same object pose.
 */
#include "engine/physics/ActorBuilder.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/PhysicsActor.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

Vec3 absolute(const Vec3& v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

constexpr int responseFlags = btCollisionObject::CF_NO_CONTACT_RESPONSE;

void setFlag(btCollisionObject& o, int flag, bool on) {
    int flags = o.getCollisionFlags();
    o.setCollisionFlags(on ? (flags | flag) : (flags & ~flag));
}

} // namespace

btTransform ActorBuilder::worldPose(const Object& object) {
    const Transform& t = object.transform();
    return bullet::toBt(t.position(), t.rotation());
}

// Returns a part with a null shape when the collider yields none; callers test for that and drop
// the part.
ActorPart ActorBuilder::makePart(Collider& collider, const Object& actorObject,
                                 const btTransform& actorPose) {
    ActorPart part;
    Object& o = collider.object();
    const Transform& t = o.transform();
    part.collider = &collider;
    part.colliderId = collider.physicsId();
    part.object = &o;
    part.layer = o.layer();
    part.stamp = t.changeStamp();
    part.scale = t.lossyScale();
    // Mirrored objects have negative scale components, so the shape gets the magnitudes, while
    // part.scale keeps the signs.
    part.shape = collider.createShape(absolute(part.scale));
    if (!part.shape) return part;
    part.shape->setUserPointer(&collider);
    // The centre lies in the object's (scaled) local space; the shape turns with the object.
    const btTransform shapePose = bullet::toBt(t.transformPoint(collider.shapeCentre()), t.rotation());
    // A centred collider on the actor's own object gets an exact identity. Multiplying the inverse
    // pose by the pose could leave rounding errors, and assembleShape tests for identity by exact
    // comparison.
    part.localPose = (&o == &actorObject && collider.shapeCentre() == Vec3{0, 0, 0})
                         ? btTransform::getIdentity()
                         : actorPose.inverse() * shapePose;
    return part;
}

btCollisionShape* ActorBuilder::assembleShape(PhysicsActor& actor, bool useCompound,
                                              const btTransform& offset) {
    // This frees the old compound while the collision object may still point at it, so the actor
    // has to be out of the world until the new shape is set below.
    actor.compound.reset();
    btCollisionShape* shape = nullptr;
    if (actor.parts.empty()) {
        // Bullet needs a shape even for an actor without parts; the empty one is made once and
        // kept for later rebuilds.
        if (!actor.emptyShape) actor.emptyShape = std::make_unique<btEmptyShape>();
        shape = actor.emptyShape.get();
        actor.offset = offset;
    } else if (!useCompound) {
        shape = actor.parts[0].shape.get();
        actor.offset = actor.parts[0].localPose;
    } else {
        actor.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(actor.parts.size()));
        // Children are stored relative to the offset. With an offset of (0, 1, 0), a part at (0,
        // 3, 0) becomes a child at (0, 2, 0), and pose * offset * child leads back to 3.
        const btTransform toCompound = offset.inverse();
        for (ActorPart& p : actor.parts)
            actor.compound->addChildShape(toCompound * p.localPose, p.shape.get());
        shape = actor.compound.get();
        actor.offset = offset;
    }
    actor.inverseOffset = actor.offset.inverse();
    actor.offsetIsIdentity = actor.offset == btTransform::getIdentity();
    actor.collisionObject->setCollisionShape(shape);
    actor.hasChildParts = false;
    for (const ActorPart& p : actor.parts)
        if (p.object != actor.object) actor.hasChildParts = true;
    return shape;
}

// Bullet holds one friction and one restitution per object, so the first part's material stands
// for the actor. If another part differs, the custom material flag makes Bullet call its
// contact-added callback, where contacts can be adjusted one by one.
void ActorBuilder::applyMaterial(PhysicsActor& actor) {
    actor.material = actor.parts.empty() ? PhysicsMaterial{} : actor.parts[0].collider->material();
    actor.mixedMaterials = false;
    for (const ActorPart& p : actor.parts)
        if (!(p.collider->material() == actor.material)) actor.mixedMaterials = true;
    btCollisionObject& o = *actor.collisionObject;
    o.setFriction(actor.material.friction);
    o.setRestitution(actor.material.bounciness);
    setFlag(o, btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK, actor.mixedMaterials);
}

// Rereads the layers from the objects, so it also works without a rebuild. An actor without parts
// takes the layer of its own object.
void ActorBuilder::refreshLayers(PhysicsActor& actor) const {
    std::uint32_t bits = 0;
    for (ActorPart& p : actor.parts) {
        p.layer = p.object->layer();
        bits |= Layers::bit(p.layer);
    }
    if (actor.parts.empty()) bits = Layers::bit(actor.object->layer());
    actor.layerBits = bits;
    actor.collideMask = filter_.collideMask(bits);
}

// Sensors are passed over here because buildBody builds them with the body they ride on.
void ActorBuilder::build(PhysicsActor& actor) {
    if (actor.kind == ActorKind::Body)
        buildBody(actor);
    else if (actor.kind != ActorKind::Sensor)
        buildSingle(actor);
}

// Builds a static or controller actor from its first member. With no member or no shape it returns
// early and the actor stays out of the world.
void ActorBuilder::buildSingle(PhysicsActor& actor) {
    world_.remove(actor);
    actor.parts.clear();
    actor.compound.reset();
    if (actor.members.empty()) return;
    Collider& collider = *actor.members[0];
    const btTransform pose = worldPose(*actor.object);
    ActorPart part = makePart(collider, *actor.object, pose);
    if (!part.shape) return; // an empty mesh: nothing to put in the world
    actor.parts.push_back(std::move(part));
    if (!actor.collisionObject) {
        actor.collisionObject = std::make_unique<btCollisionObject>();
        actor.collisionObject->setUserPointer(&actor);
    }
    btCollisionObject& o = *actor.collisionObject;
    assembleShape(actor, false, btTransform::getIdentity());
    const bool controller = actor.kind == ActorKind::Controller;
    actor.noResponse = !controller && collider.isTrigger();
    // This overwrites the whole flag word, so it has to come before applyMaterial, which adds the
    // custom material bit.
    o.setCollisionFlags(
        (controller ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT) |
        (actor.noResponse ? responseFlags : 0));
    // Static things sleep so that bodies resting on them can sleep too; a controller moves.
    o.forceActivationState(controller ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    o.setWorldTransform(pose * actor.offset);
    // Bullet keeps a separate interpolation transform; setting both makes the new pose a jump, not
    // a motion from the old one.
    o.setInterpolationWorldTransform(o.getWorldTransform());
    applyMaterial(actor);
    refreshLayers(actor);
    actor.stamp = actor.object->transform().changeStamp();
    world_.add(actor);
}

// A solid box and a trigger give one body collider and one sensor collider; two triggers alone
// both go to the body. Concave colliders on a non-kinematic body land in neither list.
void ActorBuilder::splitMembers(const PhysicsActor& body, std::vector<Collider*>& bodyColliders,
                                std::vector<Collider*>& sensorColliders) {
    bodyColliders.clear();
    sensorColliders.clear();
    const bool kinematic = body.body->isKinematic();
    for (Collider* c : body.members) {
        if (c->isConcave() && !kinematic) continue;
        (c->isTrigger() ? sensorColliders : bodyColliders).push_back(c);
    }
    // A body of triggers only is itself the trigger: no separate sensor.
    if (bodyColliders.empty()) bodyColliders.swap(sensorColliders);
}

// Builds the body first and its sensor last. The registry must already have created or removed the
// sensor to match splitMembers, since this only fills one that exists.
void ActorBuilder::buildBody(PhysicsActor& actor) {
    Rigidbody& rb = *actor.body;
    btRigidBody& body = *actor.rigid();
    world_.remove(actor);
    if (actor.sensor) world_.remove(*actor.sensor);
    actor.parts.clear();
    actor.compound.reset();

    const bool kinematic = rb.isKinematic();
    // splitMembers drops these colliders silently, as ActorRegistry::rebuild calls it too; the
    // warning is given here, once per build.
    for (Collider* c : actor.members)
        if (c->isConcave() && !kinematic)
            Log::warning("mesh collider on \"" + c->object().name() +
                         "\" is ignored: meshes are static, and its body is dynamic");
    std::vector<Collider*> bodyColliders, sensorColliders;
    splitMembers(actor, bodyColliders, sensorColliders);
    const btTransform pose = worldPose(*actor.object);
    for (Collider* c : bodyColliders) {
        ActorPart part = makePart(*c, *actor.object, pose);
        if (part.shape) actor.parts.push_back(std::move(part));
    }

    // Centre of mass: given, or the volume-weighted centre of the parts.
    const std::optional<Vec3>& given = rb.fixedCentreOfMass();
    btVector3 centre(0, 0, 0);
    if (given) {
        centre = bullet::toBt(*given);
    } else if (!actor.parts.empty()) {
        btScalar total = 0;
        for (const ActorPart& p : actor.parts) {
            // The tiny floor keeps the total above zero when volumes are 0. For volumes 1 at x = 0
            // and 3 at x = 4, the centre is (0 + 12) / 4 = 3.
            btScalar v = std::max(p.collider->volume(absolute(p.scale)), 1e-6f);
            centre += p.localPose.getOrigin() * v;
            total += v;
        }
        centre /= total;
    }
    // Bullet puts the centre of mass at the body's origin. A lone part can serve directly, with
    // its own pose as the offset, but a given centre may lie elsewhere and needs a compound to
    // shift the shape.
    const bool single = actor.parts.size() == 1 && !given;
    btCollisionShape* shape = assembleShape(actor, !single, bullet::translation(bullet::toVec3(centre)));

    // Testing the first collider is enough: splitMembers puts triggers in this list only when
    // there are no others.
    actor.noResponse = !bodyColliders.empty() && bodyColliders[0]->isTrigger();
    setFlag(body, responseFlags, actor.noResponse);
    setFlag(body, btCollisionObject::CF_KINEMATIC_OBJECT, kinematic);
    if (kinematic) {
        // Zero mass means infinite mass to Bullet, so forces and contacts do not push a kinematic
        // body.
        body.setMassProps(0, btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        const btScalar mass = rb.mass();
        btVector3 inertia(mass, mass, mass);
        // A solid ball has inertia 2/5 m r², so a mass of 5 with radius 1 gives 2 about each axis.
        inertia *= btScalar(0.4); // a unit ball, for a body without colliders
        if (!actor.parts.empty()) shape->calculateLocalInertia(mass, inertia);
        body.setMassProps(mass, inertia);
        // A body that was kinematic still carries this state, and Bullet's plain
        // setActivationState refuses to leave it, hence the forced change.
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    }
    body.updateInertiaTensor();
    body.setWorldTransform(pose * actor.offset);
    body.setInterpolationWorldTransform(body.getWorldTransform());
    applyMaterial(actor);
    refreshLayers(actor);
    actor.stamp = actor.object->transform().changeStamp();
    world_.add(actor);
    rb.applySettings();
    body.activate(true);

    if (actor.sensor) {
        actor.sensor->members = std::move(sensorColliders);
        buildSensor(actor, *actor.sensor, pose);
    }
}

// Parts are posed relative to the body's object, so the sensor shares the body's object pose but
// has its own offset. buildBody has already taken the sensor out of the world, and without parts
// it stays out.
void ActorBuilder::buildSensor(PhysicsActor& body, PhysicsActor& sensor, const btTransform& pose) {
    sensor.parts.clear();
    for (Collider* c : sensor.members) {
        ActorPart part = makePart(*c, *body.object, pose);
        if (part.shape) sensor.parts.push_back(std::move(part));
    }
    if (sensor.parts.empty()) return;
    if (!sensor.collisionObject) {
        sensor.collisionObject = std::make_unique<btCollisionObject>();
        sensor.collisionObject->setUserPointer(&sensor);
    }
    btCollisionObject& o = *sensor.collisionObject;
    assembleShape(sensor, sensor.parts.size() > 1, btTransform::getIdentity());
    sensor.noResponse = true;
    o.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | responseFlags);
    // A kinematic object kept from sleeping stays active, so overlaps are still looked for while
    // the body itself rests.
    o.forceActivationState(DISABLE_DEACTIVATION);
    o.setWorldTransform(pose * sensor.offset);
    o.setInterpolationWorldTransform(o.getWorldTransform());
    applyMaterial(sensor);
    refreshLayers(sensor);
    world_.add(sensor);
}

} // namespace engine
