#pragma once

#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/navigation/nav_mesh.h"

namespace platform {

// A box that cuts the walkable area: everything under it, and the agent's height below it,
// is not walkable. Rotation may be any; an axis-aligned box keeps the identity.
struct NavBox {
    Vec3 center;
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};
    Quat rotation;
};

// World-space geometry, Y up. Triangles are walkable on either winding; ground steeper than
// the agent's slope limit is dropped.
struct NavMeshInput {
    std::vector<Vec3> vertices;
    std::vector<int> triangles;  // three vertex indices per triangle
    std::vector<NavBox> obstacles;

    void addTriangle(Vec3 a, Vec3 b, Vec3 c);
    // A flat rectangle of `size` (x, z) centred on `center`, turned by `rotation`.
    void addQuad(Vec3 center, Vec2 size, Quat rotation = {});
    // The top face of a box: the ground a box-shaped floor or platform gives.
    void addBoxTop(const NavBox& box);
};

// Builds the mesh, or logs an error naming the failed step and what to change, and returns
// null. Same input and settings give the same mesh.
std::unique_ptr<NavMesh> buildNavMesh(const NavMeshInput& input,
                                      const NavMeshSettings& settings = {});

}  // namespace platform
