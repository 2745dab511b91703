#include "platform/render/mesh_data.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace platform {

// Measured from the origin, not from the middle of the mesh; without vertices it is 0. The cube
// gives about 0.866, the distance to a corner.
float MeshData::boundingRadius() const {
    float r = 0;
    for (const MeshVertex& v : vertices)
        r = std::max(r, v.position.length());
    return r;
}

namespace {

struct RoundDetail {
    int segments;  // around the Y axis
    int stacks;    // per quarter circle of a sphere or capsule end
};

// High shares the final return, so a value outside the enum gets the finest detail too.
RoundDetail roundDetail(MeshDetail detail) {
    switch (detail) {
        case MeshDetail::Tiny:
            return {6, 1};
        case MeshDetail::Low:
            return {8, 2};
        case MeshDetail::Medium:
            return {10, 3};
        case MeshDetail::High:
            break;
    }
    return {16, 4};
}

void addFace(MeshData& mesh, Vec3 centre, Vec3 u, Vec3 v, Vec3 normal) {
    uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({centre - u - v, normal});
    mesh.vertices.push_back({centre + u - v, normal});
    mesh.vertices.push_back({centre + u + v, normal});
    mesh.vertices.push_back({centre - u + v, normal});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        mesh.indices.push_back(base + i);
    mesh.quads.push_back({{centre - u - v, centre + u - v, centre + u + v, centre - u + v}});
}

// One point of a profile revolved about Y: radius, height and the normal in the (r, y) plane.
struct ProfilePoint {
    float radius, y, normalRadial, normalY;
};

// Revolves a profile that runs from the bottom to the top around the Y axis.
void lathe(MeshData& mesh, const std::vector<ProfilePoint>& profile, int segments) {
    uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
    // The first vertex of a ring is repeated at the full turn, so a + 1 is valid for the last
    // segment without wrapping round.
    const int ring = segments + 1;
    for (const ProfilePoint& p : profile) {
        for (int j = 0; j <= segments; ++j) {
            float a = 2 * kPi * static_cast<float>(j) / segments;
            float c = std::cos(a), s = std::sin(a);
            Vec3 n = Vec3{p.normalRadial * c, p.normalY, p.normalRadial * s}.normalized();
            mesh.vertices.push_back({{p.radius * c, p.y, p.radius * s}, n});
        }
    }
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        // At a pole the whole ring falls on one point, and one triangle of each pair would have no
        // area. The test allows a margin because the cosine of a quarter turn in floats is not
        // exactly 0.
        bool bottomIsPoint = profile[i].radius < 1e-6f;
        bool topIsPoint = profile[i + 1].radius < 1e-6f;
        for (int j = 0; j < segments; ++j) {
            uint32_t a = base + static_cast<uint32_t>(i * ring + j);
            uint32_t up = a + ring;
            if (!bottomIsPoint)
                mesh.indices.insert(mesh.indices.end(), {a, up, a + 1});
            if (!topIsPoint)
                mesh.indices.insert(mesh.indices.end(), {a + 1, up, up + 1});
        }
    }
}

// A disc facing down (at the bottom) or up (at the top).
void addCap(MeshData& mesh, float radius, float y, bool top, int segments) {
    // The order of the two points sets the winding: rim to centre faces up, centre to rim faces
    // down.
    if (top)
        lathe(mesh, {{radius, y, 0, 1}, {0, y, 0, 1}}, segments);
    else
        lathe(mesh, {{0, y, 0, -1}, {radius, y, 0, -1}}, segments);
}

// The lower (from the pole up to the equator) or upper half of a sphere about `centreY`.
void addHemisphere(std::vector<ProfilePoint>& profile, float radius, float centreY, bool upper,
                   int stacks) {
    // Both ends are included, giving stacks + 1 points: with 2 stacks the upper half has 0, 45 and
    // 90 degrees. The cosine and sine serve as the normal as well as the position.
    for (int i = 0; i <= stacks; ++i) {
        float t = static_cast<float>(i) / stacks;
        float angle = upper ? t * kPi / 2 : -kPi / 2 + t * kPi / 2;
        float c = std::cos(angle), s = std::sin(angle);
        profile.push_back({radius * c, centreY + radius * s, c, s});
    }
}

MeshData cube() {
    MeshData m;
    const float h = 0.5f;
    addFace(m, {h, 0, 0}, {0, h, 0}, {0, 0, h}, {1, 0, 0});
    addFace(m, {-h, 0, 0}, {0, 0, h}, {0, h, 0}, {-1, 0, 0});
    addFace(m, {0, h, 0}, {0, 0, h}, {h, 0, 0}, {0, 1, 0});
    addFace(m, {0, -h, 0}, {h, 0, 0}, {0, 0, h}, {0, -1, 0});
    addFace(m, {0, 0, h}, {h, 0, 0}, {0, h, 0}, {0, 0, 1});
    addFace(m, {0, 0, -h}, {0, h, 0}, {h, 0, 0}, {0, 0, -1});
    return m;
}

// Tiny, with 6 segments and 1 stack, gives 3 rings and 12 triangles; High, with 16 and 4, gives 9
// rings and 224.
MeshData sphere(RoundDetail d) {
    MeshData m;
    std::vector<ProfilePoint> profile;
    addHemisphere(profile, 0.5f, 0, false, d.stacks);
    profile.pop_back();  // the equator ring is shared with the upper half
    addHemisphere(profile, 0.5f, 0, true, d.stacks);
    lathe(m, profile, d.segments);
    return m;
}

MeshData capsule(RoundDetail d) {
    MeshData m;
    std::vector<ProfilePoint> profile;
    // Both equator rings stay this time: they lie at y -0.5 and 0.5, and the band between them is
    // the straight side. The whole is 2 high.
    addHemisphere(profile, 0.5f, -0.5f, false, d.stacks);
    addHemisphere(profile, 0.5f, 0.5f, true, d.stacks);
    lathe(m, profile, d.segments);
    return m;
}

// Caps and side each have their own rim vertices, so the normals can change abruptly at the edge.
MeshData cylinder(RoundDetail d) {
    MeshData m;
    addCap(m, 0.5f, -1, false, d.segments);
    lathe(m, {{0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}}, d.segments);
    addCap(m, 0.5f, 1, true, d.segments);
    return m;
}

MeshData cone(RoundDetail d) {
    MeshData m;
    addCap(m, 0.5f, -0.5f, false, d.segments);
    // The slant's normal: perpendicular to the side running from (0.5, -0.5) to (0, 0.5).
    Vec3 n = Vec3{1, 0.5f, 0}.normalized();
    // The tip is a full ring of vertices at one point, so each can carry the normal of its own
    // direction.
    lathe(m, {{0.5f, -0.5f, n.x, n.y}, {0, 0.5f, n.x, n.y}}, d.segments);
    return m;
}

MeshData plane() {
    MeshData m;
    // Half edges of 5 make a 10 by 10 square, with triangles for its upper side alone.
    addFace(m, {0, 0, 0}, {0, 0, 5}, {5, 0, 0}, {0, 1, 0});
    return m;
}

MeshData quad() {
    MeshData m;
    addFace(m, {0, 0, 0}, {0, 0.5f, 0}, {0.5f, 0, 0}, {0, 0, -1});
    return m;
}

}  // namespace

// These names must match the ones buildPrimitiveMesh() compares with. The list is built on the
// first call, and the reference stays valid afterwards.
const std::vector<std::string_view>& primitiveMeshNames() {
    static const std::vector<std::string_view> names = {"Cube", "Sphere", "Capsule", "Cylinder",
                                                        "Cone", "Plane",  "Quad"};
    return names;
}

// Has to agree with the shapes below that take `d`; the others come out the same at each level.
bool primitiveHasDetailLevels(std::string_view name) {
    return name == "Sphere" || name == "Capsule" || name == "Cylinder" || name == "Cone";
}

// Names are matched exactly, including case; an unknown one gives nullopt.
std::optional<MeshData> buildPrimitiveMesh(std::string_view name, MeshDetail detail) {
    RoundDetail d = roundDetail(detail);
    if (name == "Cube")
        return cube();
    if (name == "Sphere")
        return sphere(d);
    if (name == "Capsule")
        return capsule(d);
    if (name == "Cylinder")
        return cylinder(d);
    if (name == "Cone")
        return cone(d);
    if (name == "Plane")
        return plane();
    if (name == "Quad")
        return quad();
    return std::nullopt;
}

}  // namespace platform
