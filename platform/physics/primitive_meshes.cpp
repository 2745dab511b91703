/*
 * Builds indexed triangle meshes for a flat rectangle and a box, with vertices at half the given
 * size either side of the origin.
 */
#include "platform/physics/primitive_meshes.h"

namespace platform {

MeshShape planeMesh(Vec2 size) {
    float x = size.x / 2, z = size.y / 2;
    return {{{-x, 0, -z}, {-x, 0, z}, {x, 0, z}, {x, 0, -z}}, {0, 1, 2, 0, 2, 3}};
}

MeshShape boxMesh(Vec3 size) {
    Vec3 h = size * 0.5f;
    MeshShape mesh;
    for (int i = 0; i < 8; ++i) {
        // For i = 5 (binary 101) this gives the corner (h.x, -h.y, h.z).
        mesh.vertices.push_back({i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
    }
    // Corners are numbered by bits: x = 1, y = 2, z = 4; each face is two triangles.
    const std::uint32_t faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                       {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& f : faces) {
        mesh.indices.insert(mesh.indices.end(), {f[0], f[1], f[2], f[0], f[2], f[3]});
    }
    return mesh;
}

}  // namespace platform
