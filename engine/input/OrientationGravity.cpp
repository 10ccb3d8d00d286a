#include "engine/input/OrientationGravity.h"

#include <cmath>

namespace engine {

Vec3 gravityFromOrientation(float betaDegrees, float gammaDegrees, float screenAngleDegrees) {
    if (!std::isfinite(betaDegrees) || !std::isfinite(gammaDegrees)) return {0, 0, -1};
    const float beta = glm::radians(betaDegrees);
    const float gamma = glm::radians(gammaDegrees);
    // The orientation turns the device from lying flat by beta about x, then gamma about the new
    // y; gravity, straight down in the world, seen from the device is the inverse turn of (0,0,-1).
    const Vec3 device{std::sin(gamma) * std::cos(beta), -std::sin(beta), -std::cos(gamma) * std::cos(beta)};
    // The picture turned counter-clockwise by the screen angle: its x and y are the device's,
    // turned the same way.
    const float angle = std::isfinite(screenAngleDegrees) ? glm::radians(screenAngleDegrees) : 0.0f;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {device.x * c - device.y * s, device.x * s + device.y * c, device.z};
}

} // namespace engine
