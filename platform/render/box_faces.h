#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/lit_vertex.h"
#include "platform/render/mat4.h"

namespace platform {

// Appends the faces of a unit cube placed by `model` that turn towards the camera (a box shows
// at most three), four vertices a face in the cube mesh's own order, lit flat as the Standard
// shader lights the instanced cube. The faces turned away would only be culled after their
// vertices were worked out; this way half of a box's vertices are never sent.
void appendVisibleBoxFaces(const Mat4& model, Color color, Vec3 cameraPosition,
                           const FaceLighting& lighting, std::vector<LitVertex>& out);

}  // namespace platform
