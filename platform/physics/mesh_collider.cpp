/*
 * Exposes a mesh collider's fields to content, checks them, and builds its shape from a primitive
 * or from the listed triangles. Changes are noticed through a version counter, the primitive and
 * its size, not by comparing vertices, so an edit to the lists alone goes unseen until rebuild()
 * raises the version.
 */
#include "platform/physics/mesh_collider.h"

#include "platform/core/load_context.h"
#include "platform/physics/primitive_meshes.h"

namespace platform {

REALM_DESCRIBE(MeshCollider) {
    type.field("primitive", &MeshCollider::primitive)
        .field("size", &MeshCollider::size)
        .field("vertices", &MeshCollider::vertices)
        .field("triangles", &MeshCollider::triangles)
        .field("isTrigger", &MeshCollider::isTrigger);
}

ColliderShape MeshCollider::shape() const {
    switch (primitive) {
        case MeshPrimitive::Plane:
            return planeMesh({size.x, size.z});
        case MeshPrimitive::Box:
            return boxMesh(size);
        case MeshPrimitive::Triangles:
            break;
    }
    MeshShape mesh;
    mesh.vertices = vertices;
    mesh.indices.reserve(triangles.size());
    for (int index : triangles) {
        // Nothing is checked here, and a negative index wraps to a huge one (-1 becomes
        // 4294967295). PhysicsSystem asks problem() before it gives the shape to the world.
        mesh.indices.push_back(static_cast<std::uint32_t>(index));
    }
    return mesh;
}

std::string MeshCollider::problem() const {
    if (primitive != MeshPrimitive::Triangles) {
        return size.x > 0 && size.z > 0 && (primitive == MeshPrimitive::Plane || size.y > 0)
                   ? std::string()
                   : "its size must be above 0 (a plane uses x and z)";
    }
    if (triangles.empty() || triangles.size() % 3 != 0) {
        return "it lists " + std::to_string(triangles.size()) +
               " triangle indices; it needs three for each triangle, at least one triangle";
    }
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        int index = triangles[i];
        // Valid indices end one below the vertex count: with 4 vertices, 3 passes and 4 is
        // reported.
        if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) {
            return "triangles[" + std::to_string(i) + "] is " + std::to_string(index) +
                   ", but there are " + std::to_string(vertices.size()) + " vertices";
        }
    }
    return {};
}

bool MeshCollider::shapeChanged() const {
    // The synced version starts at -1 and version_ at 0, so a collider counts as changed until its
    // shape is first taken.
    return version_ != syncedVersion_ || primitive != syncedPrimitive_ ||
           (primitive != MeshPrimitive::Triangles && !(size == syncedSize_));
}

// Remembers only what shapeChanged() compares, which spares a copy of the mesh.
void MeshCollider::shapeTaken(const ColliderShape&) {
    syncedVersion_ = version_;
    syncedPrimitive_ = primitive;
    syncedSize_ = size;
}

void FieldCodec<MeshPrimitive>::read(const nlohmann::json& v, MeshPrimitive& out, LoadContext& c) {
    // A value that is not a string becomes an empty name, matches nothing below and ends in the
    // error, with `out` left as it was.
    std::string name = v.is_string() ? v.get<std::string>() : std::string();
    if (name == "plane") {
        out = MeshPrimitive::Plane;
    } else if (name == "box") {
        out = MeshPrimitive::Box;
    } else if (name == "triangles") {
        out = MeshPrimitive::Triangles;
    } else {
        c.error("expected \"plane\", \"box\" or \"triangles\", got " + describeJson(v));
    }
}

nlohmann::json FieldCodec<MeshPrimitive>::write(const MeshPrimitive& v) {
    switch (v) {
        case MeshPrimitive::Plane:
            return "plane";
        case MeshPrimitive::Box:
            return "box";
        case MeshPrimitive::Triangles:
            break;
    }
    return "triangles";
}

}  // namespace platform
