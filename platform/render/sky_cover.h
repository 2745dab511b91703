#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/mat4.h"
#include "platform/render/mesh_data.h"

namespace platform {

// Which cells of a grid over the screen (`columns` by `rows`, row 0 at the bottom) lie wholly
// on the front of one of `faces` (opaque, in world space), short of the far plane: there a backdrop
// drawn before the sky leaves it nothing to show. A software renderer tests the depth of every
// sample the sky covers, so the sky is drawn only on the cells that are left. `covered` gets one
// flag a cell, row by row.
void findCoveredSkyCells(const Mat4& viewProjection, const std::vector<MeshQuad>& faces,
                         int columns, int rows, std::vector<uint8_t>& covered);

}  // namespace platform
