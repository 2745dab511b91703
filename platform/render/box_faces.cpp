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
    Vec3 axis[3] = {{model.at(0, 0), model.at(1, 0), model.at(2, 0)},
                    {model.at(0, 1), model.at(1, 1), model.at(2, 1)},
                    {model.at(0, 2), model.at(1, 2), model.at(2, 2)}};
    Vec3 origin = model.translationPart();
    // Normals go through the cofactor matrix, as in the Standard shader.
    Vec3 cofactor[3] = {cross(axis[1], axis[2]), cross(axis[2], axis[0]), cross(axis[0], axis[1])};
    Color base = asInstanceColour(color);
    for (const CubeFace& face : cubeFaces().faces) {
        Vec3 corners[4];
        for (int c = 0; c < 4; ++c) {
            Vec3 p = face.corners[c];
            corners[c] = origin + axis[0] * p.x + axis[1] * p.y + axis[2] * p.z;
        }
        // The cube's windings turn about its outward normals: a face is seen from its front
        // when the camera is on that side, the test the rasterizer would make after projecting.
        Vec3 wound = cross(corners[1] - corners[0], corners[2] - corners[0]);
        if (dot(wound, corners[0] - cameraPosition) >= 0)
            continue;
        Vec3 n = (cofactor[0] * face.normal.x + cofactor[1] * face.normal.y +
                  cofactor[2] * face.normal.z)
                     .normalized();
        Color c = litAsStandard(base, n, lighting);
        for (const Vec3& p : corners)
            out.push_back({p, c});
    }
}

}  // namespace platform
