#include "platform/render/lit_triangles.h"

namespace platform {

LitShape litShapeOf(const MeshData& mesh) {
    LitShape shape;
    shape.positions.reserve(mesh.vertices.size());
    shape.normals.reserve(mesh.vertices.size());
    for (const MeshVertex& v : mesh.vertices) {
        shape.positions.push_back(v.position);
        shape.normals.push_back(v.normal);
    }
    shape.indices = mesh.indices;
    return shape;
}

void appendVisibleTriangles(const LitShape& shape, const Mat4& model, Color color,
                            Vec3 cameraPosition, const FaceLighting& lighting,
                            std::vector<LitVertex>& out) {
    PartFrame frame(model);
    Color base = asInstanceColour(color);
    // Kept by each thread from part to part, so placing allocates nothing. A corner is lit
    // once, the first time a triangle turned to the camera uses it.
    thread_local std::vector<Vec3> placed;
    thread_local std::vector<Color> lit;
    thread_local std::vector<bool> isLit;
    size_t count = shape.positions.size();
    placed.resize(count);
    lit.resize(count);
    isLit.assign(count, false);
    for (size_t i = 0; i < count; ++i)
        placed[i] = frame.place(shape.positions[i]);
    auto corner = [&](uint32_t i) {
        if (!isLit[i]) {
            lit[i] = litAsStandard(base, frame.turnNormal(shape.normals[i]), lighting);
            isLit[i] = true;
        }
        return LitVertex{placed[i], lit[i]};
    };
    for (size_t t = 0; t + 2 < shape.indices.size(); t += 3) {
        uint32_t a = shape.indices[t], b = shape.indices[t + 1], c = shape.indices[t + 2];
        // The test the rasterizer makes after projecting: seen from its front when the camera
        // is on the side its outward winding faces.
        Vec3 wound = cross(placed[b] - placed[a], placed[c] - placed[a]);
        if (dot(wound, placed[a] - cameraPosition) >= 0)
            continue;
        out.push_back(corner(a));
        out.push_back(corner(b));
        out.push_back(corner(c));
    }
}

}  // namespace platform
