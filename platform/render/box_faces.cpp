#include "platform/render/box_faces.h"

#include <algorithm>
#include <cmath>

#include "platform/render/mesh_data.h"

namespace platform {

namespace {

struct CubeFace {
    Vec3 corners[4];
    Vec3 normal;
};

struct CubeFaces {
    CubeFace faces[6];
};

// The faces of the renderer's own cube mesh, so both ways of drawing a box give one picture.
const CubeFaces& cubeFaces() {
    static const CubeFaces faces = [] {
        CubeFaces f;
        MeshData cube = *buildPrimitiveMesh("Cube");
        for (int i = 0; i < 6; ++i) {
            for (int c = 0; c < 4; ++c)
                f.faces[i].corners[c] = cube.vertices[static_cast<size_t>(i * 4 + c)].position;
            f.faces[i].normal = cube.vertices[static_cast<size_t>(i * 4)].normal;
        }
        return f;
    }();
    return faces;
}

}  // namespace

void appendVisibleBoxFaces(const Mat4& model, Color color, Vec3 cameraPosition,
                           const FaceLighting& lighting, std::vector<LitVertex>& out) {
    PartFrame frame(model);
    Color base = asInstanceColour(color);
    for (const CubeFace& face : cubeFaces().faces) {
        Vec3 corners[4];
        for (int c = 0; c < 4; ++c)
            corners[c] = frame.place(face.corners[c]);
        // The cube's windings turn about its outward normals: a face is seen from its front
        // when the camera is on that side, the test the rasterizer would make after projecting.
        Vec3 wound = cross(corners[1] - corners[0], corners[2] - corners[0]);
        if (dot(wound, corners[0] - cameraPosition) >= 0)
            continue;
        Color c = litAsStandard(base, frame.turnNormal(face.normal), lighting);
        for (const Vec3& p : corners)
            out.push_back({p, c});
    }
}

}  // namespace platform
