// The wheels of a ray-cast vehicle on the rigid body of the same object: each wheel is a ray
// down its suspension that holds the body up with a spring and damper, pushes it with the
// engine force, brakes it and grips sideways up to its friction limit; front wheels may steer.
// Axles with a wheel on each side get an anti-roll bar that evens out their compression, so a
// tall toy body leans less in a corner. The wheel set steps inside the physics step; game code
// sets its controls in fixedUpdate and reads the wheels' poses (spin and steer) for drawing.
//
// Tuning values that scale with weight are per kilogram of the body, so one tuning drives a
// light and a heavy chassis the same way: stiffness and damping are per unit of body mass,
// forces (engine, brake) are in newtons.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ServiceHold.h"
#include "engine/physics/Layers.h"

class btRaycastVehicle;
class btRigidBody;

namespace engine {

class Physics;
class Rigidbody;
class WheelSetAction;
class WheelRaycaster;

struct WheelDesc {
    // Where the suspension meets the body, in the body object's local space: the top of the
    // wheel's travel. The wheel hangs straight down from here (the object's -y).
    Vec3 connection{0, 0, 0};
    float radius = 0.1f;
    // Spring length at rest, between the connection and the wheel's centre.
    float restLength = 0.1f;
    bool steered = false;
    // Wheels sharing an axle number (two of them, one each side) share an anti-roll bar; -1
    // for none.
    int axle = -1;
};

struct WheelTuning {
    // Spring and damper, per kilogram of body mass (so 4 wheels at 40 hold 1 g at 6 cm).
    float suspensionStiffness = 40.0f;
    float dampingCompression = 2.3f;
    float dampingRelaxation = 3.5f;
    // How far the wheel may move up from rest, in metres.
    float maxSuspensionTravel = 0.08f;
    // Grip: the largest friction impulse is the wheel's load times this.
    float frictionSlip = 1.6f;
    // How much of the sideways grip rolls the body: 0 none (never tips), 1 as a real car.
    float rollInfluence = 0.05f;
    // Anti-roll bar of each axle, per kilogram of body mass and metre of compression difference.
    float antiRoll = 30.0f;
};

class WheelSet : public Component {
public:
    WheelSet();
    explicit WheelSet(const WheelTuning& tuning);
    ~WheelSet() override;

    // Returns the wheel's index. Wheels added after the first step join at the next one.
    int addWheel(const WheelDesc& desc);
    int wheelCount() const { return static_cast<int>(wheels_.size()); }
    const WheelDesc& wheel(int index) const { return wheels_.at(static_cast<std::size_t>(index)).desc; }

    const WheelTuning& tuning() const { return tuning_; }
    void setTuning(const WheelTuning& tuning);
    // The layers the wheels stand on (triggers never count).
    std::uint32_t groundLayers() const { return groundLayers_; }
    void setGroundLayers(std::uint32_t mask);

    // Controls, held until changed. Engine force in newtons along the wheel's heading
    // (negative drives backwards); brake in newtons against the wheel's rolling; steering in
    // degrees, positive to the right.
    void setEngineForce(int wheel, float newtons);
    void setBrake(int wheel, float newtons);
    void setSteering(int wheel, float degrees);
    float engineForce(int wheel) const { return at(wheel).engineForce; }
    float brake(int wheel) const { return at(wheel).brake; }
    float steering(int wheel) const { return at(wheel).steering; }

    // State after the last step.
    bool isGrounded(int wheel) const { return at(wheel).grounded; }
    int groundedCount() const;
    // Spring length now (restLength when the wheel hangs free).
    float suspensionLength(int wheel) const { return at(wheel).suspensionLength; }
    // Spin angle in degrees, growing as the car rolls forward.
    float spin(int wheel) const { return at(wheel).spinDegrees; }
    // The wheel's pose in the body object's local space: centre where the suspension puts it,
    // turned by the steering and then spun about its axle (local +x). A wheel mesh parented to
    // the body with this pose turns and steers.
    Vec3 wheelLocalPosition(int wheel) const;
    Quat wheelLocalRotation(int wheel) const;
    // Where the tyre touches the ground (world), valid while grounded.
    Vec3 contactPoint(int wheel) const { return at(wheel).contact; }

    // Springs back to rest and wheels stop spinning (after the body is put somewhere new).
    void resetWheels();
    // Steps this wheel set has taken with a dynamic body under it.
    std::uint64_t stepsDriven() const { return steps_; }

    // Physics internals: one step of the wheels, just before the world's step. A sleeping body
    // is left alone (nothing changes under it until something wakes it).
    void step(float dt);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    struct Wheel {
        WheelDesc desc;
        float engineForce = 0;
        float brake = 0;
        float steering = 0;
        bool grounded = false;
        float suspensionLength = 0;
        float spinDegrees = 0;
        Vec3 contact{0, 0, 0};
    };
    const Wheel& at(int index) const { return wheels_.at(static_cast<std::size_t>(index)); }
    Wheel& at(int index) { return wheels_.at(static_cast<std::size_t>(index)); }
    // The Bullet vehicle for the body as it is now; rebuilt when the body, its centre of mass or
    // the world changed. Null while the body is not a dynamic body in the world.
    btRaycastVehicle* vehicleFor(Rigidbody& body);
    void buildVehicle(btRigidBody& chassis);
    void applyAntiRoll(btRigidBody& chassis, float dt);

    WheelTuning tuning_;
    std::vector<Wheel> wheels_;
    std::uint32_t groundLayers_ = Layers::defaultRaycastLayers;
    ServiceHold<Physics> physics_;
    std::unique_ptr<WheelSetAction> action_;
    std::unique_ptr<WheelRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    btRigidBody* builtFor_ = nullptr;
    // The world the rays look into: a scene load brings a fresh one.
    const void* builtWorld_ = nullptr;
    Vec3 builtOffset_{0, 0, 0};
    std::size_t builtWheels_ = 0;
    bool tuningChanged_ = false;
    std::uint64_t steps_ = 0;
};

} // namespace engine
