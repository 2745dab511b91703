/*
 * Provides the stepping, angle and rotation arithmetic behind the math types. Rotations are built
 * from axis turns or a look direction, combined by multiplication and read back as Euler degrees.
 * The conversions in both directions depend on the same Z, X, Y order, so changing one means
 * changing the other.
 */
#include "platform/core/math.h"

#include <algorithm>

namespace platform {

Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep) {
    Vec3 d = to - from;
    float len = d.length();
    // Returning the target itself ends the motion exactly on it. The tiny-length test also keeps
    // the division below from zero when maxStep is negative.
    if (len <= maxStep || len < 1e-9f)
        return to;
    return from + d / len * maxStep;
}

float moveTowards(float from, float to, float maxStep) {
    if (std::fabs(to - from) <= maxStep)
        return to;
    return from + (to > from ? maxStep : -maxStep);
}

float deltaAngle(float a, float b) {
    // fmod keeps the sign of its input, so the result lies between -360 and 360 and one correction
    // is enough. From 350 to 10 the difference is -340, which becomes 20; exactly -180 becomes
    // 180.
    float d = std::fmod(b - a, 360.0f);
    if (d <= -180.0f)
        d += 360.0f;
    if (d > 180.0f)
        d -= 360.0f;
    return d;
}

float moveTowardsAngle(float from, float to, float maxStep) {
    float d = deltaAngle(from, to);
    if (std::fabs(d) <= maxStep)
        return to;
    // The result is not wrapped: from 358 towards 10 with a step of 5 gives 363.
    return from + (d > 0 ? maxStep : -maxStep);
}

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.normalized();
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::fromEuler(Vec3 d) {
    // Z first, then X, then Y: q = qy * qx * qz.
    return angleAxis(d.y, {0, 1, 0}) * angleAxis(d.x, {1, 0, 0}) * angleAxis(d.z, {0, 0, 1});
}

// The order matters: a * b turns by b first, then by a.
Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates without building a matrix; this holds only for a quaternion of unit length.
Vec3 operator*(Quat q, Vec3 v) {
    Vec3 u{q.x, q.y, q.z};
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * q.w + cross(u, t);
}

Quat Quat::normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < 1e-9f)
        return {};
    return {x / l, y / l, z / l, w / l};
}

static float wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0)
        r += 360.0f;
    // Values just under a full turn, including tiny negatives raised above, snap to 0, so rounding
    // noise doesn't show as 359.9999.
    if (r >= 360.0f - 1e-4f)
        r = 0;
    return r;
}

Vec3 Quat::euler() const {
    // Inverse of qy * qx * qz: read pitch from the rotated forward axis' elevation.
    Quat q = normalized();
    float sinPitch = 2.0f * (q.w * q.x - q.y * q.z);
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    sinPitch = clamp(sinPitch, -1.0f, 1.0f);
    float pitch, yaw, roll;
    // Looking straight up or down, yaw and roll turn about the same line and can't be told apart.
    // Roll is fixed at 0 and yaw takes the whole turn.
    if (std::fabs(sinPitch) > 0.99999f) {
        pitch = std::copysign(kPi / 2, sinPitch);
        yaw = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        roll = 0;
    } else {
        pitch = std::asin(sinPitch);
        yaw = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        roll = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    }
    return {wrap360(pitch * kRadToDeg), wrap360(yaw * kRadToDeg), wrap360(roll * kRadToDeg)};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    if (f.lengthSquared() < 1e-12f)
        return {};
    Vec3 r = cross(up, f).normalized();
    // When forward runs along up, their cross product vanishes, so world Z stands in for up.
    if (r.lengthSquared() < 1e-12f)
        r = cross(Vec3{0, 0, 1}, f).normalized();
    Vec3 u = cross(f, r);
    // Rows of the rotation matrix whose columns are r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // In each branch s is four times the component stored as 0.25 * s. Choosing a branch where
    // that component is well away from zero keeps the divisions accurate.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quat Quat::slerp(Quat a, Quat b, float t) {
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // A quaternion and its negation are the same rotation; flipping one makes the blend take the
    // shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(theta) approaches zero, so a straight blend, normalised
    // afterwards, replaces the division by it.
    if (d > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
            .normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float angleBetween(Quat a, Quat b) {
    // The absolute value makes q and -q count as the same rotation, and the cap keeps rounding
    // from taking acos out of its domain.
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::min(d, 1.0f)) * kRadToDeg;
}

}  // namespace platform
