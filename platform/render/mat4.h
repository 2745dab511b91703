#pragma once

#include "platform/core/math.h"

namespace platform {

// A 4x4 matrix stored column by column, the layout OpenGL uploads without transposing.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int column) { return m[column * 4 + row]; }
    float at(int row, int column) const { return m[column * 4 + row]; }

    static Mat4 identity() { return {}; }
    static Mat4 translation(Vec3 t);
    static Mat4 scale(Vec3 s);
    static Mat4 rotation(Quat q);
    // Scale, then rotate, then translate: how an object's transform places a mesh.
    static Mat4 trs(Vec3 position, Quat rotation, Vec3 scale);
    // OpenGL's clip space from a right-handed eye space looking down -Z.
    static Mat4 perspective(float verticalFovDegrees, float aspect, float nearClip, float farClip);

    Vec3 transformPoint(Vec3 p) const;
    // Applies the full matrix and divides by w (for projections).
    Vec3 projectPoint(Vec3 p) const;
    Vec3 transformDirection(Vec3 d) const;
    Vec3 translationPart() const { return {m[12], m[13], m[14]}; }
    // The general inverse; a singular matrix gives the identity.
    Mat4 inverse() const;

    friend Mat4 operator*(const Mat4& a, const Mat4& b);
};

}  // namespace platform
