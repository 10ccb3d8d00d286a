// A rigid body: puts its object (and the colliders on it and on descendants without a body of
// their own) under the physics simulation. Dynamic bodies move by gravity, forces and contacts
// and write their pose to the transform after each step; kinematic bodies follow their
// transform (or movePosition/moveRotation) and push dynamic bodies without being pushed.
// Velocities are in the world frame: m/s and rad/s.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ServiceHold.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"

class btRigidBody;
class btTransform;

namespace engine {

class Physics;
class PhysicsActor;

struct RigidbodyDesc {
    float mass = 1.0f;
    // Linear and angular drag: each step the velocity is divided by (1 + drag * dt).
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    // Slower than this (m/s, and rad/s when turning) for two seconds, the body falls asleep
    // until something touches it; 0 keeps it awake.
    float sleepThreshold = 0.1f;
};

class Rigidbody : public Component {
public:
    Rigidbody() = default;
    explicit Rigidbody(const RigidbodyDesc& desc);
    ~Rigidbody() override;

    float mass() const { return settings_.mass; }
    // Clamped to at least 1e-6 kg.
    void setMass(float kilograms);
    float drag() const { return settings_.drag; }
    void setDrag(float drag);
    float angularDrag() const { return settings_.angularDrag; }
    void setAngularDrag(float drag);
    bool useGravity() const { return settings_.useGravity; }
    void setUseGravity(bool on);
    bool isKinematic() const { return settings_.isKinematic; }
    void setKinematic(bool on);
    RigidbodyConstraints constraints() const { return settings_.constraints; }
    void setConstraints(RigidbodyConstraints constraints);
    float sleepThreshold() const { return settings_.sleepThreshold; }
    void setSleepThreshold(float speed);

    Vec3 velocity() const;
    void setVelocity(const Vec3& velocity);
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& radiansPerSecond);
    // Velocity of a world point moving with the body.
    Vec3 pointVelocity(const Vec3& worldPoint) const;

    // Forces through the centre of mass, in world axes or the body's own; ignored by kinematic
    // bodies. Each wakes a sleeping body.
    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const Vec3& force, const Vec3& worldPosition, ForceMode mode = ForceMode::Force);
    // A push away from `centre` of `force` at the centre and falling off linearly to nothing
    // at `radius` (measured to the body's centre of mass); beyond the radius, or for a radius
    // that is not positive, nothing. The direction is taken as if the centre were
    // `upwardsModifier` metres lower, which lifts what it pushes.
    void addExplosionForce(float force, const Vec3& centre, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // In the object's local frame. By default it is worked out from the colliders (their
    // volume-weighted centres); setting it fixes it until reset.
    Vec3 centreOfMass() const;
    void setCentreOfMass(const Vec3& local);
    void resetCentreOfMass();
    Vec3 worldCentreOfMass() const;

    // The pose of the body's object as the simulation has it.
    Vec3 position() const;
    Quat rotation() const;
    // The pose the body reaches in the next step (kinematic bodies move there, pushing what is
    // in the way; a dynamic body is placed there).
    void movePosition(const Vec3& position);
    void moveRotation(const Quat& rotation);

    bool isSleeping() const;
    void wakeUp();
    void sleep();

    // Physics internals.
    // Pushes drag, gravity, constraints and sleeping thresholds to the Bullet body.
    void applySettings();
    const std::optional<Vec3>& fixedCentreOfMass() const { return centreOfMass_; }
    PhysicsActor* actor() const { return actor_; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class ActorRegistry;
    friend class PoseSync;
    btRigidBody* rigid() const;
    // The Bullet body when it moves by forces (not kinematic), else nullptr.
    btRigidBody* dynamicBody() const;
    // The Bullet body's pose (its centre of mass frame), or where the moved transform puts it.
    btTransform bodyPose() const;
    void settingsChanged();

    ServiceHold<Physics> physics_;
    PhysicsActor* actor_ = nullptr;
    RigidbodyDesc settings_;
    // Velocities while the body is not in the world.
    Vec3 velocity_{0, 0, 0};
    Vec3 angularVelocity_{0, 0, 0};
    std::optional<Vec3> centreOfMass_;
    std::optional<Vec3> movePosition_;
    std::optional<Quat> moveRotation_;
};

} // namespace engine
