#pragma once

#include "platform/core/math.h"
#include "platform/render/mat4.h"

namespace platform {

// The six planes of a view-projection, facing inwards, for dropping what cannot be seen.
class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection);
    bool intersectsSphere(Vec3 centre, float radius) const;

private:
    struct Plane {
        Vec3 normal;
        float offset;
    };
    Plane planes_[6];
};

}  // namespace platform
