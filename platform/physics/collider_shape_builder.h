#pragma once

#include <memory>
#include <string>

#include "platform/physics/physics_types.h"

class btCollisionShape;
class btTriangleMesh;

namespace platform {

// A Bullet shape built from a collider's description at a given scale. Scale is baked into the
// dimensions (Bullet scales capsules and spheres poorly), and the shape's centre offset is kept
// apart so the collision object sits at pose + rotation * (scale * centre) with no compound.
struct BuiltShape {
    std::unique_ptr<btTriangleMesh> mesh;  // owned triangles of a mesh shape
    std::unique_ptr<btCollisionShape> shape;
    Vec3 centre;  // already scaled, in the collider's rotated frame
};

// Builds the shape, or returns no shape and sets `error` when the description cannot make one
// (a mesh with no triangles or an index out of range).
BuiltShape buildShape(const ColliderShape& shape, Vec3 scale, std::string& error);

}  // namespace platform
