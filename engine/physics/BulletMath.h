// Conversions between the engine's GLM types and Bullet's, for the physics internals only.
#pragma once

#include <LinearMath/btTransform.h>

#include "engine/core/Math.h"

namespace engine::bullet {

inline btVector3 toBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion toBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline btTransform toBt(const Vec3& position, const Quat& rotation) {
    return btTransform(toBt(rotation), toBt(position));
}
inline Vec3 toVec3(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat toQuat(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

inline btTransform translation(const Vec3& offset) {
    return btTransform(btQuaternion::getIdentity(), toBt(offset));
}

} // namespace engine::bullet
