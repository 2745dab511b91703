/*
 * Copies vectors and quaternions component by component in both directions, keeping the x, y, z, w
 * order.
 */
#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "platform/core/math.h"

// Conversions between the engine's maths and Bullet's; internal to platform/physics.
namespace platform::bullet {

inline btVector3 toBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion toBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 fromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat fromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
// Carries position and rotation only, so scale must be applied elsewhere; the rotation is
// normalised first.
inline btTransform transform(Vec3 position, Quat rotation) {
    return btTransform(toBt(rotation.normalized()), toBt(position));
}

}  // namespace platform::bullet
