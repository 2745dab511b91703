#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/lit_vertex.h"
#include "platform/render/mat4.h"
#include "platform/render/mesh_data.h"

namespace platform {

// A round primitive's shape (one level of detail) kept beside its GPU copy, so that a small
// one can be placed and lit on the game's threads like a box's faces (box_faces.h).
struct LitShape {
    std::vector<Vec3> positions, normals;
    std::vector<uint32_t> indices;  // wound as MeshData's
};

LitShape litShapeOf(const MeshData& mesh);

// Appends the triangles of `shape` placed by `model` that turn towards the camera, three
// vertices each, every corner lit as the Standard shader lights the instanced mesh's vertex.
// The driver would work out every vertex of the mesh and only then cull the far half of its
// triangles; this way they are never sent.
void appendVisibleTriangles(const LitShape& shape, const Mat4& model, Color color,
                            Vec3 cameraPosition, const FaceLighting& lighting,
                            std::vector<LitVertex>& out);

}  // namespace platform
