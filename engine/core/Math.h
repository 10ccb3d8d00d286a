// Vector and rotation helpers over GLM with the game's conventions: x right, y up, z forward,
// angles in degrees, Euler angles composed yaw * pitch * roll and read back in [0, 360).
#pragma once

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace math {

inline constexpr float pi = 3.14159265358979323846f;
inline constexpr float deg2Rad = pi / 180.0f;
inline constexpr float rad2Deg = 180.0f / pi;

inline const Vec3 right{1, 0, 0};
inline const Vec3 up{0, 1, 0};
inline const Vec3 forward{0, 0, 1};
inline const Quat identity{1, 0, 0, 0};

// Rotation from Euler angles in degrees: roll about z first, then pitch about x, then yaw about y.
Quat euler(float pitchX, float yawY, float rollZ);
inline Quat euler(const Vec3& degrees) { return euler(degrees.x, degrees.y, degrees.z); }
// Euler angles in degrees of a rotation, each in [0, 360).
Vec3 eulerAngles(const Quat& q);
Quat angleAxis(float degrees, const Vec3& axis);
// Rotation whose forward (+z) points along `forward` with its up as close to `up` as possible.
Quat lookRotation(const Vec3& forward, const Vec3& up = Vec3{0, 1, 0});
Quat fromToRotation(const Vec3& from, const Vec3& to);
Quat slerp(const Quat& a, const Quat& b, float t);
Quat nlerp(const Quat& a, const Quat& b, float t);
Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees);
// Angle in degrees between two vectors, in [0, 180].
float angle(const Vec3& a, const Vec3& b);
float signedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
// Angle in degrees between two rotations, in [0, 180].
float angle(const Quat& a, const Quat& b);

float clamp01(float v);
float lerp(float a, float b, float t);
float lerpUnclamped(float a, float b, float t);
float inverseLerp(float a, float b, float v);
float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta);
Vec3 lerp(const Vec3& a, const Vec3& b, float t);
float deltaAngle(float current, float target);
float lerpAngle(float a, float b, float t);
float repeat(float t, float length);
float pingPong(float t, float length);
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
// The vector on the ground plane: its height dropped.
inline Vec3 flat(const Vec3& v) { return {v.x, 0, v.z}; }
// Angle folded into (-180, 180].
float wrapAngle180(float degrees);
bool approximately(float a, float b);

} // namespace math
} // namespace engine
