#include "platform/render/frustum.h"

#include <initializer_list>

namespace platform {

Frustum::Frustum(const Mat4& vp) {
    // Each plane is the last row of the matrix plus or minus one of the first three.
    auto row = [&](int r) { return Vec3{vp.at(r, 0), vp.at(r, 1), vp.at(r, 2)}; };
    auto w = [&](int r) { return vp.at(r, 3); };
    Vec3 r3 = row(3);
    int i = 0;
    for (int r = 0; r < 3; ++r) {
        for (float sign : {1.0f, -1.0f}) {
            Vec3 n = r3 + row(r) * sign;
            float d = w(3) + w(r) * sign;
            float len = n.length();
            if (len < 1e-12f)
                len = 1;
            planes_[i++] = {n / len, d / len};
        }
    }
}

bool Frustum::intersectsSphere(Vec3 centre, float radius) const {
    for (const Plane& p : planes_) {
        if (dot(p.normal, centre) + p.offset < -radius)
            return false;
    }
    return true;
}

}  // namespace platform
