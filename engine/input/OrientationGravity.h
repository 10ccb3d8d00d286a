// Gravity in the screen's frame (the input's tilt, Input::acceleration) from what a browser's
// device-orientation events report: beta, the turn about the device's x axis (front edge up is
// positive), and gamma, the turn about its y axis (right edge down is positive), in degrees, and
// the screen's angle (screen.orientation.angle: how far the picture is turned from the device's
// natural way up, counter-clockwise, 0, 90, 180 or 270). Lying flat reads (0, 0, -1); tipped to
// the right of the picture, x grows. Angles that are not finite read as lying flat.
#pragma once

#include "engine/core/Math.h"

namespace engine {

Vec3 gravityFromOrientation(float betaDegrees, float gammaDegrees, float screenAngleDegrees);

} // namespace engine
