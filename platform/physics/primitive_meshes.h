#pragma once

#include "platform/physics/physics_types.h"

namespace platform {

// Ground shapes made of triangles, centred on the origin.
// A flat square on y = 0, `size.x` by `size.y` along X and Z.
MeshShape planeMesh(Vec2 size);
// The six faces of a box, twelve triangles.
MeshShape boxMesh(Vec3 size);

}  // namespace platform
