/*
 * Builds, combines, applies and inverts 4x4 matrices that act on column vectors. Element (row,
 * column) sits at m[column * 4 + row], so m[0..2], m[4..6] and m[8..10] are the images of the
 * three axes and m[12..14] is the translation. A new Mat4 starts as the identity, and the builders
 * write just the elements that differ from it. In a product the right-hand matrix acts first.
 */
#include "platform/render/mat4.h"

#include <cmath>

namespace platform {

Mat4 Mat4::translation(Vec3 t) {
    Mat4 r;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

Mat4 Mat4::scale(Vec3 s) {
    Mat4 r;
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    return r;
}

// Rotates the three unit axes and stores the results as columns.
Mat4 Mat4::rotation(Quat q) {
    Vec3 x = q * Vec3{1, 0, 0};
    Vec3 y = q * Vec3{0, 1, 0};
    Vec3 z = q * Vec3{0, 0, 1};
    Mat4 r;
    r.m[0] = x.x, r.m[1] = x.y, r.m[2] = x.z;
    r.m[4] = y.x, r.m[5] = y.y, r.m[6] = y.z;
    r.m[8] = z.x, r.m[9] = z.y, r.m[10] = z.z;
    return r;
}

// Gives the same matrix as translation * rotation * scale without the two products: each axis is
// scaled first, then rotated.
Mat4 Mat4::trs(Vec3 position, Quat rotation, Vec3 scale) {
    Vec3 x = rotation * Vec3{scale.x, 0, 0};
    Vec3 y = rotation * Vec3{0, scale.y, 0};
    Vec3 z = rotation * Vec3{0, 0, scale.z};
    Mat4 r;
    r.m[0] = x.x, r.m[1] = x.y, r.m[2] = x.z;
    r.m[4] = y.x, r.m[5] = y.y, r.m[6] = y.z;
    r.m[8] = z.x, r.m[9] = z.y, r.m[10] = z.z;
    r.m[12] = position.x, r.m[13] = position.y, r.m[14] = position.z;
    return r;
}

// f is 1 for a 90 degree field of view. With near 1 and far 3, m[10] is -2 and m[14] is -3: a
// point at z = -1 gets depth -1 and w 1, one at z = -3 gets 3 and w 3, so after the divide near
// lands on -1 and far on 1. The clip distances must differ and aspect must not be zero.
Mat4 Mat4::perspective(float verticalFovDegrees, float aspect, float nearClip, float farClip) {
    float f = 1.0f / std::tan(verticalFovDegrees * kDegToRad * 0.5f);
    Mat4 r;
    r.m[0] = f / aspect;
    r.m[5] = f;
    r.m[10] = (farClip + nearClip) / (nearClip - farClip);
    // Makes w equal to -z, the distance in front of the eye; for that, the identity's 1 in m[15]
    // has to be cleared as well.
    r.m[11] = -1;
    r.m[14] = 2 * farClip * nearClip / (nearClip - farClip);
    r.m[15] = 0;
    return r;
}

// Ignores the bottom row, so it suits matrices that move, turn and scale; a projection needs
// projectPoint().
Vec3 Mat4::transformPoint(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec3 Mat4::projectPoint(Vec3 p) const {
    Vec3 v = transformPoint(p);
    float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    // A point level with the eye has w near 0 and comes back undivided instead of infinite.
    if (std::fabs(w) < 1e-12f)
        return v;
    return v / w;
}

// Leaves out the translation but keeps any scale, so a unit vector may come back with another
// length.
Vec3 Mat4::transformDirection(Vec3 d) const {
    return {m[0] * d.x + m[4] * d.y + m[8] * d.z, m[1] * d.x + m[5] * d.y + m[9] * d.z,
            m[2] * d.x + m[6] * d.y + m[10] * d.z};
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += a.at(row, k) * b.at(k, c);
            r.at(row, c) = s;
        }
    }
    return r;
}

Mat4 Mat4::inverse() const {
    // Cofactor expansion, written out as the usual 2x2 sub-determinant products.
    const float* a = m;
    // Holds the cofactors, already transposed into the inverse's layout but not yet divided by the
    // determinant.
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
             a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
             a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
             a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
              a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
             a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
              a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
              a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
             a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // The first column of the matrix times the first row of inv, which reuses cofactors computed
    // above.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 r;
    // r is still the identity here. The limit is absolute, so a uniform scale of 1e-7, with
    // determinant 1e-21, counts as singular too.
    if (std::fabs(det) < 1e-20f)
        return r;
    float invDet = 1.0f / det;
    for (int i = 0; i < 16; ++i)
        r.m[i] = inv[i] * invDet;
    return r;
}

}  // namespace platform
