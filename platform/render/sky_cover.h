#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/mat4.h"

namespace platform {

// A flat convex face of four corners in the world, wound as its triangles are (the front is the
// side that cross(b - a, c - a) points to), drawn opaque.
struct CoverQuad {
    Vec3 corner[4];
};

// Which cells of a grid over the screen (`columns` by `rows`, row 0 at the bottom) lie wholly
// on the front of one of `faces`, short of the far plane: there a backdrop drawn before the sky
// leaves it nothing to show. A software renderer tests the depth of every sample the sky
// covers, so the sky is drawn only on the cells that are left. `covered` gets one flag a cell,
// row by row.
void findCoveredSkyCells(const Mat4& viewProjection, const std::vector<CoverQuad>& faces,
                         int columns, int rows, std::vector<uint8_t>& covered);

}  // namespace platform
