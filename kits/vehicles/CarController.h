// A toy car on a wheel set: engine force along a torque curve, brakes, hand brake, steering
// whose lock narrows with speed, and a reset that puts an upside-down or stuck car back on its
// wheels. Its object carries the Rigidbody and the WheelSet; wheel meshes named in
// `wheelVisuals` (children of the car, one per wheel) are turned and steered every frame.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/WheelSet.h"
#include "kits/vehicles/CarTuning.h"
#include "kits/vehicles/VehicleController.h"

namespace engine {
class Object;
}

namespace kits::vehicles {

class CarController : public VehicleController {
public:
    CarController() = default;
    explicit CarController(const CarTuning& t) : tuning(t) {}

    CarTuning tuning;
    // Index for index with the wheel set's wheels; empty entries are skipped.
    std::vector<engine::Ref<engine::Object>> wheelVisuals;

    engine::WheelSet* wheels() const;
    // The steering angle the wheels have now, degrees (positive right).
    float steerAngle() const { return steerAngle_; }
    // The lock the steering may reach at the current speed.
    float steerLock() const;
    // Engine pull (m/s^2) at a forward speed, from the torque curve.
    float engineAcceleration(float speed) const;
    // Seconds the car has been off its wheels (upside down, on its side, hung up).
    float strandedTime() const { return stranded_; }
    // Puts the car upright where it is, lifted a little, at rest, facing the way it faced.
    // Stranded for tuning.resetDelay, it does this by itself (hung up on something, back at
    // the last spot where it stood on all its wheels).
    void ResetCar();
    int resets() const { return resets_; }
    // Also sets the wheels straight and at rest and starts the stranding watch afresh.
    void PlaceAt(const engine::Vec3& position, const engine::Quat& rotation) override;

protected:
    void awake() override;
    void drive(const DriveInput& input, float dt) override;
    void update() override;

private:
    void watchForStranding(float dt);

    mutable engine::Ref<engine::WheelSet> wheels_;
    float steerAngle_ = 0;
    float stranded_ = 0;
    int resets_ = 0;
    engine::Vec3 lastGoodPosition_{0, 0, 0};
    engine::Quat lastGoodRotation_{1, 0, 0, 0};
    bool hasLastGood_ = false;
};

} // namespace kits::vehicles
