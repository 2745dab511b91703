#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace platform {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
};

// A flat convex face of four corners, in the order of its two triangles' winding (the front is
// the side that cross(b - a, c - a) points to).
struct MeshQuad {
    Vec3 corner[4];
};

// Triangles wound so that cross(b - a, c - a) points out of the surface.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    // The four-cornered faces it is made of, when it is made of nothing else (a box, a plane):
    // what a big one hides can be worked out without its triangles.
    std::vector<MeshQuad> quads;

    // The radius about the mesh origin that holds every vertex (for culling).
    float boundingRadius() const;
};

// Round primitives come in levels of detail; far objects use the coarser ones (Tiny is for a
// few pixels on screen, where the shape barely shows).
enum class MeshDetail { High, Medium, Low, Tiny };

// The built-in primitives, sized like the common engines: "Cube" 1x1x1, "Sphere" diameter 1,
// "Capsule" height 2 diameter 1, "Cylinder" height 2 diameter 1, "Cone" height 1 with a base
// of diameter 1 (base at y = -0.5), "Plane" 10x10 on XZ facing up, "Quad" 1x1 on XY facing -Z.
// All are centred on the origin. An unknown name gives nothing.
std::optional<MeshData> buildPrimitiveMesh(std::string_view name,
                                           MeshDetail detail = MeshDetail::High);
// Whether the detail levels of a primitive differ (the round ones).
bool primitiveHasDetailLevels(std::string_view name);
const std::vector<std::string_view>& primitiveMeshNames();

}  // namespace platform
