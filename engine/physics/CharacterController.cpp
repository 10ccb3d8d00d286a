/*
 * Moves an upright capsule by sweeping it through the physics world and sliding along what it
 * hits, then writes the result to the transform at once. A move is split into an optional step up,
 * a horizontal part and a vertical part, and slide runs each of them as a short series of sweeps.
 * These work on the world position of the capsule's centre, not the object's. The flags left by
 * one move decide whether the next may climb a step.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Host.h"
#include "engine/physics/ActorRegistry.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsInternals.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SweepCallback.h"

// Our own collide-and-slide over convexSweepTest rather than btKinematicCharacterController:
// `move` has to take effect at once (game code reads the new position and casts rays from it
// in the same update), and the sweeps must follow our layer matrix, ignored pairs and trigger
// rules, which Bullet's controller (moving inside the world step, through a ghost object's
// pair cache) would not see.

namespace engine {
namespace {

// Upper bound on sweeps in one phase; motion still left after the last one is dropped.
constexpr int maxSlides = 4;
// Shorter motions count as none, which also keeps slide from dividing by a zero length.
constexpr float tinyMove = 1e-5f;

} // namespace

CharacterController::CharacterController(const CharacterControllerDesc& desc) : desc_(desc) {
    desc_.height = std::abs(desc.height);
    desc_.radius = std::abs(desc.radius);
    desc_.stepOffset = std::max(0.0f, desc.stepOffset);
    desc_.slopeLimit = std::clamp(desc.slopeLimit, 0.0f, 90.0f);
    desc_.skinWidth = std::max(0.0f, desc.skinWidth);
}

// Defined here because the header only forward-declares btConvexShape, and unique_ptr needs the
// complete type to delete it.
CharacterController::~CharacterController() = default;

void CharacterController::setCentre(const Vec3& centre) {
    desc_.centre = centre;
    shapeChanged();
}

void CharacterController::setHeight(float height) {
    desc_.height = std::abs(height);
    shapeChanged();
}

void CharacterController::setRadius(float radius) {
    desc_.radius = std::abs(radius);
    shapeChanged();
}

void CharacterController::dimensions(float& radius, float& height) const {
    // createShape is given an absolute scale, so a mirrored object needs the same here for the
    // swept capsule to match its collider.
    const Vec3 s = glm::abs(transform().lossyScale());
    CapsuleCollider::scaledDimensions(desc_.radius, desc_.height, 1, s, radius, height);
}

std::unique_ptr<btCollisionShape> CharacterController::createShape(const Vec3& scale) const {
    float r = 0, h = 0;
    CapsuleCollider::scaledDimensions(desc_.radius, desc_.height, 1, scale, r, h);
    return std::make_unique<btCapsuleShape>(r, h - 2.0f * r);
}

float CharacterController::volume(const Vec3& scale) const {
    float r = 0, h = 0;
    CapsuleCollider::scaledDimensions(desc_.radius, desc_.height, 1, scale, r, h);
    return math::pi * r * r * (h - 2.0f * r) + 4.0f / 3.0f * math::pi * r * r * r;
}

bool CharacterController::sweep(const Vec3& from, const Vec3& to, float& fraction, Vec3& normal) {
    float r = 0, h = 0;
    dimensions(r, h);
    // The swept capsule is cached and rebuilt only when its scaled size differs, so setters and
    // scale changes need not reset it.
    if (!sweepShape_ || r != sweepRadius_ || h != sweepHeight_) {
        sweepShape_ = std::make_unique<btCapsuleShape>(r, h - 2.0f * r);
        sweepRadius_ = r;
        sweepHeight_ = h;
    }
    const PhysicsActor* self = ActorRegistry::homeOf(*this);
    const btVector3 a = bullet::toBt(from), b = bullet::toBt(to);
    SweepCallback cb(a, b, self ? self->collisionObject.get() : nullptr, physicsId(), object().layer(),
                     PhysicsInternals::filter(*physics()));
    // Both ends have identity rotation, so the capsule stays upright however the object is turned.
    PhysicsInternals::world(*physics()).world().convexSweepTest(sweepShape_.get(), bullet::translation(from),
                                               bullet::translation(to), cb);
    if (!cb.hasHit() || !cb.hit) return false;
    fraction = cb.m_closestHitFraction;
    normal = glm::normalize(bullet::toVec3(cb.m_hitNormalWorld));
    return true;
}

Vec3 CharacterController::slide(Vec3 position, const Vec3& motion, Phase phase, CollisionFlags& flags) {
    // Turns the slope limit into a bound on normal.y: 45 degrees gives about 0.707, while a level
    // floor has 1.
    const float groundCos = std::cos(desc_.slopeLimit * math::deg2Rad);
    Vec3 remaining = motion;
    for (int i = 0; i < maxSlides; ++i) {
        const float length = glm::length(remaining);
        if (length < tinyMove) break;
        const Vec3 direction = remaining / length;
        float fraction = 1;
        Vec3 normal{0, 1, 0};
        if (!sweep(position, position + remaining, fraction, normal)) {
            position += remaining;
            break;
        }
        // Stops short of the surface by the skin width: a hit at fraction 0.5 of a 1 m motion with
        // a skin of 0.02 travels 0.48. The clamp keeps a hit nearer than the skin from moving the
        // capsule backwards.
        const float travel = std::max(0.0f, fraction * length - desc_.skinWidth);
        position += direction * travel;
        // Slopes too steep to walk fall through to Sides, so they do not make the character
        // grounded.
        if (normal.y >= groundCos)
            flags = flags | CollisionFlags::Below;
        else if (normal.y <= -0.5f)
            flags = flags | CollisionFlags::Above;
        else
            flags = flags | CollisionFlags::Sides;
        // Going up (a step) ends at the first ceiling; landing on ground ends the fall there
        // rather than sliding down a walkable slope.
        if (phase == Phase::Up || (phase == Phase::Down && normal.y >= groundCos)) break;
        Vec3 plane = normal;
        if (phase == Phase::Across && normal.y < groundCos) {
            // Too steep to walk: it stops the character like a wall would.
            plane.y = 0;
            const float flat = glm::length(plane);
            // A normal that is almost vertical, such as a flat ceiling's, leaves no horizontal
            // direction to slide along and nothing to normalise.
            if (flat < 1e-4f) break;
            plane /= flat;
        }
        // Takes out the part of the leftover motion that points into the surface. A rest of (1, 0,
        // 0) against the plane (-0.6, 0, 0.8) becomes (0.64, 0, 0.48).
        Vec3 rest = remaining - direction * travel;
        rest -= plane * glm::dot(rest, plane);
        // Compared with the motion first asked for, not the current direction, so a corner cannot
        // turn the character back.
        if (glm::dot(rest, motion) <= 0) break;
        remaining = rest;
    }
    return position;
}

CollisionFlags CharacterController::move(const Vec3& displacement) {
    Transform& t = transform();
    const Vec3 start = t.position();
    if (!physics() || !physicsId() || !std::isfinite(displacement.x) || !std::isfinite(displacement.y) ||
        !std::isfinite(displacement.z)) {
        // Without a place in the world a finite displacement is applied unswept; a non-finite one
        // must not reach the transform.
        if (std::isfinite(displacement.x) && std::isfinite(displacement.y) && std::isfinite(displacement.z))
            t.setPosition(start + displacement);
        flags_ = CollisionFlags::None;
        return flags_;
    }
    PhysicsInternals::prepareQueries(*physics());
    // Goes through the transform so that rotation and scale count, and is subtracted again before
    // the position is written.
    const Vec3 centreOffset = t.transformPoint(desc_.centre) - start;
    const bool wasGrounded = isGrounded();
    CollisionFlags flags = CollisionFlags::None;

    Vec3 position = start + centreOffset;
    const Vec3 across{displacement.x, 0, displacement.z};
    float climbed = 0;
    // The lift needs ground from the previous move and some horizontal motion, so an airborne
    // character gets no help over ledges.
    if (wasGrounded && desc_.stepOffset > 0 && glm::length(across) > tinyMove) {
        // The lift is not part of the requested motion, so a ceiling met during it is not
        // reported.
        CollisionFlags ignored = CollisionFlags::None;
        const Vec3 raised = slide(position, Vec3{0, desc_.stepOffset, 0}, Phase::Up, ignored);
        // May be less than stepOffset under a low ceiling; only the height really gained is taken
        // back below.
        climbed = raised.y - position.y;
        position = raised;
    }
    position = slide(position, across, Phase::Across, flags);
    // Undoes the lift together with the requested vertical motion: -0.1 after a climb of 0.3
    // sweeps down 0.4, and a step in the way catches the capsule on top.
    position = slide(position, Vec3{0, displacement.y - climbed, 0}, Phase::Down, flags);

    t.setPosition(position - centreOffset);
    const float dt = host().time().deltaTime();
    // Measured from the position reached, so motion blocked by a wall does not count.
    velocity_ = dt > 0 ? (t.position() - start) / dt : Vec3{0, 0, 0};
    flags_ = flags;
    return flags_;
}

} // namespace engine
