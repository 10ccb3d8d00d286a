/*
 * Builds, compares and blends rotations, and moves scalars, angles and vectors towards targets.
 * Public angles are in degrees and are converted to radians only around GLM and the standard
 * trigonometry. Inputs with no direction, such as zero-length vectors, get a defined result
 * instead of a division by zero. The angle helpers rest on wrap360 and repeat, which bring values
 * into one turn before the shorter way is chosen.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine::math {

Quat euler(float pitchX, float yawY, float rollZ) {
    Quat yaw = glm::angleAxis(yawY * deg2Rad, Vec3{0, 1, 0});
    Quat pitch = glm::angleAxis(pitchX * deg2Rad, Vec3{1, 0, 0});
    Quat roll = glm::angleAxis(rollZ * deg2Rad, Vec3{0, 0, 1});
    return glm::normalize(yaw * pitch * roll);
}

namespace {
// fmod keeps the sign, so -30 stays -30 and becomes 330. A tiny negative value plus 360 can round
// to exactly 360, which the last test turns into 0.
float wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}
} // namespace

Vec3 eulerAngles(const Quat& qIn) {
    // Decompose R = Ry(yaw) * Rx(pitch) * Rz(roll).
    Quat q = glm::normalize(qIn);
    glm::mat3 m = glm::mat3_cast(q);
    // m[col][row] in GLM.
    float sinPitch = -m[2][1];
    // Rounding can push the value just past 1, where asin would return NaN.
    sinPitch = std::clamp(sinPitch, -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw, roll;
    // Near a pitch of 90 degrees either way, the terms used for yaw and roll shrink towards 0 and
    // their ratio becomes noise. The limit lies at about 89.2 degrees.
    if (std::abs(sinPitch) < 0.9999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold roll into yaw.
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0;
    }
    return {wrap360(pitch * rad2Deg), wrap360(yaw * rad2Deg), wrap360(roll * rad2Deg)};
}

Quat angleAxis(float degrees, const Vec3& axis) {
    float len = glm::length(axis);
    if (len < 1e-12f) return identity;
    return glm::angleAxis(degrees * deg2Rad, axis / len);
}

Quat lookRotation(const Vec3& fwdIn, const Vec3& upIn) {
    float len = glm::length(fwdIn);
    if (len < 1e-12f) return identity;
    Vec3 f = fwdIn / len;
    // Up cross forward gives right in these axes: y cross z is x. Swapping the operands would
    // mirror the basis.
    Vec3 r = glm::cross(upIn, f);
    if (glm::length(r) < 1e-6f) {
        // Up parallel to forward: pick any perpendicular right.
        r = glm::cross(std::abs(f.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0}, f);
    }
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quat fromToRotation(const Vec3& from, const Vec3& to) {
    float lf = glm::length(from), lt = glm::length(to);
    if (lf < 1e-12f || lt < 1e-12f) return identity;
    Vec3 a = from / lf, b = to / lt;
    float d = glm::dot(a, b);
    if (d > 0.999999f) return identity;
    // Opposite vectors have no unique axis, and the general formula below would give a zero
    // quaternion. Any perpendicular axis serves for the half turn; y replaces x when a lies along
    // x.
    if (d < -0.999999f) {
        Vec3 axis = glm::cross(Vec3{1, 0, 0}, a);
        if (glm::length(axis) < 1e-6f) axis = glm::cross(Vec3{0, 1, 0}, a);
        return glm::angleAxis(pi, glm::normalize(axis));
    }
    Vec3 axis = glm::cross(a, b);
    // Normalising 1 + cos and the cross product yields the half-angle quaternion without
    // trigonometry. At 90 degrees w goes from 1 to about 0.707, the cosine of 45.
    Quat q{1 + d, axis.x, axis.y, axis.z};
    return glm::normalize(q);
}

Quat slerp(const Quat& a, const Quat& b, float t) { return glm::normalize(glm::slerp(a, b, clamp01(t))); }

Quat nlerp(const Quat& a, const Quat& bIn, float t) {
    t = clamp01(t);
    // q and -q are the same rotation; flipping the sign makes the blend take the shorter way.
    Quat b = glm::dot(a, bIn) < 0 ? -bIn : bIn;
    return glm::normalize(Quat{a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                               a.z + (b.z - a.z) * t});
}

// Turns by a share of the remaining angle: with 90 degrees left and a limit of 30, t is 1/3. A
// limit beyond the rest stops at the target.
Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float total = angle(from, to);
    if (total < 1e-6f) return to;
    return glm::normalize(glm::slerp(from, to, std::min(1.0f, maxDegrees / total)));
}

float angle(const Vec3& a, const Vec3& b) {
    float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denom < 1e-15f) return 0;
    float c = std::clamp(glm::dot(a, b) / denom, -1.0f, 1.0f);
    return std::acos(c) * rad2Deg;
}

float signedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    float unsignedAngle = angle(from, to);
    // A zero dot product counts as positive, so exactly opposite vectors give +180.
    float sign = glm::dot(axis, glm::cross(from, to)) < 0 ? -1.0f : 1.0f;
    return unsignedAngle * sign;
}

float angle(const Quat& a, const Quat& b) {
    // The absolute value treats q and -q as equal, which keeps the result within 180 degrees.
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * rad2Deg;
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends give 0 instead of dividing by zero. Reversed ends work: 15 between 20 and 10 gives
// 0.5.
float inverseLerp(float a, float b, float v) { return a == b ? 0.0f : clamp01((v - a) / (b - a)); }

// Never overshoots for a non-negative step: from 0 to 10 by 3 gives 3, from 9 it gives 10.
float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    Vec3 d = target - current;
    float dist = glm::length(d);
    if (dist <= maxDelta || dist < 1e-12f) return target;
    return current + d / dist * maxDelta;
}

Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * clamp01(t); }

// floor makes negative input wrap upwards: -30 with length 360 gives 330. The clamp absorbs
// rounding at the ends.
float repeat(float t, float length) { return std::clamp(t - std::floor(t / length) * length, 0.0f, length); }
// Rises to length and falls back over twice that span: 5 with length 3 gives 1.
float pingPong(float t, float length) {
    t = repeat(t, length * 2.0f);
    return length - std::abs(t - length);
}

// Picks the shorter way round: from 350 to 10 the difference wraps from -340 to 20.
float deltaAngle(float current, float target) {
    float d = repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

// The result is not wrapped: going from 350 to 10 ends at 370.
float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

// A critically damped spring step. The caller must keep velocity between calls, as it carries the
// motion on; e approximates exp(-x).
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // The step reached or passed the target, so it ends there with velocity 0.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

float wrapAngle180(float degrees) {
    float r = wrap360(degrees);
    return r > 180.0f ? r - 360.0f : r;
}

bool approximately(float a, float b) {
    // The tolerance is relative above a magnitude of 8 and fixed at 0.000008 below, so values near
    // 0 can still match.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f * 8);
}

} // namespace engine::math
