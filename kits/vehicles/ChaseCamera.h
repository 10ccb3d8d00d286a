// Follows a vehicle from behind and above, easing into place so bumps and turns do not jerk the
// view, and never passes through walls: a ray from the target to the wanted spot pulls the
// camera in front of whatever it meets. Put it on the camera's object.
#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Layers.h"

namespace engine {
class Object;
}

namespace kits::vehicles {

class ChaseCamera : public engine::Behaviour {
public:
    engine::Ref<engine::Object> target;
    float distance = 2.2f;    // metres behind the target
    float height = 0.9f;      // metres above it
    float lookHeight = 0.25f; // the point looked at, above the target's origin
    // How quickly the camera closes on its spot and its heading (1/s; higher is stiffer).
    float followSharpness = 6.0f;
    float turnSharpness = 4.0f;
    // Kept between the camera and a wall it was pulled in by.
    float wallMargin = 0.15f;
    std::uint32_t obstacleLayers = engine::Layers::defaultRaycastLayers;

    // Jumps to the spot behind the target at once (after the target was placed, say).
    void snap();
    // Where the camera would stand now with nothing in the way.
    engine::Vec3 desiredPosition() const;

protected:
    void start() override { snap(); }
    void lateUpdate() override;

private:
    engine::Vec3 pivot() const;
    // `wanted` pulled in front of the first obstacle between the pivot and it.
    engine::Vec3 unblocked(const engine::Vec3& wanted) const;
    void follow(float dt);

    engine::Vec3 heading_{0, 0, 1};
    bool placed_ = false;
};

} // namespace kits::vehicles
