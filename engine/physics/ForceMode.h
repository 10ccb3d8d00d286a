// How Rigidbody::addForce and friends read their vector: a force over the step (newtons), an
// acceleration over the step (mass ignored), an impulse at once (N*s), or a velocity change
// at once (mass ignored). For torques read torque, angular acceleration and so on.
#pragma once

namespace engine {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

} // namespace engine
