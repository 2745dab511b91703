#pragma once

#include <string>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/physics/collider.h"

namespace platform {

enum class MeshPrimitive { Triangles, Plane, Box };

// Static ground. Either a primitive of `size` (a plane of size.x by size.z, or a box), or the
// triangles listed in content: `vertices`, and `triangles` with three vertex indices each.
// After changing vertices or triangles from code, call rebuild().
class MeshCollider : public Collider {
    REALM_BEHAVIOUR(MeshCollider)
public:
    MeshPrimitive primitive = MeshPrimitive::Plane;
    Vec3 size{10, 1, 10};
    std::vector<Vec3> vertices;
    std::vector<int> triangles;

    ColliderShape shape() const override;
    void rebuild() { ++version_; }
    // Empty when the triangles make a mesh; otherwise what is wrong with them.
    std::string problem() const override;

protected:
    bool shapeChanged() const override;
    void shapeTaken(const ColliderShape& shape) override;
    bool takesBody() const override { return false; }

private:
    int version_ = 0;
    int syncedVersion_ = -1;
    MeshPrimitive syncedPrimitive_ = MeshPrimitive::Plane;
    Vec3 syncedSize_;
};

// Content writes the primitive by name: "plane", "box" or "triangles".
template <>
struct FieldCodec<MeshPrimitive> {
    static std::string typeName() { return "mesh primitive"; }
    static void read(const nlohmann::json& v, MeshPrimitive& out, LoadContext& c);
    static nlohmann::json write(const MeshPrimitive& v);
};

}  // namespace platform
