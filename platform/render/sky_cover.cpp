#include "platform/render/sky_cover.h"

#include <cmath>

namespace platform {

namespace {

// How far short of the far plane (as a share of the way from the near plane) and how far inside
// its edges (as a share of the face's size) a point must be to count as covered: a safe margin
// for the rasterizer's rounding, which only costs a cell at the rim its saving.
constexpr float kFarMargin = 0.01f;
constexpr float kEdgeMargin = 1e-3f;

struct Ray {
    Vec3 from, to;  // on the near and the far plane
};

// A face made ready for the rays: its plane, and for each edge the unit direction pointing
// into the face, with the inward margin a hit must clear.
struct Face {
    explicit Face(const MeshQuad& quad) : corner(quad.corner) {
        normal = cross(corner[1] - corner[0], corner[2] - corner[0]);
        float normalLength = normal.length();
        margin = kEdgeMargin * std::sqrt(normalLength);
        if (!(normalLength > 0))
            return;  // no area: no ray meets its front
        for (int i = 0; i < 4; ++i) {
            Vec3 edge = corner[(i + 1) % 4] - corner[i];
            inward[i] = cross(normal, edge) * (1.0f / (edge.length() * normalLength));
        }
    }

    bool hitFromFront(const Ray& ray) const {
        Vec3 along = ray.to - ray.from;
        float facing = dot(along, normal);
        if (!(facing < 0))
            return false;  // seen edge on or from behind: culled
        float t = dot(corner[0] - ray.from, normal) / facing;
        if (!(t >= 0 && t <= 1 - kFarMargin))
            return false;
        Vec3 hit = ray.from + along * t;
        for (int i = 0; i < 4; ++i) {
            if (!(dot(inward[i], hit - corner[i]) > margin))
                return false;
        }
        return true;
    }

    const Vec3* corner;
    Vec3 normal, inward[4]{};
    float margin = 0;
};

}  // namespace

void findCoveredSkyCells(const Mat4& viewProjection, const std::vector<MeshQuad>& faces,
                         int columns, int rows, std::vector<uint8_t>& covered) {
    covered.assign(static_cast<size_t>(columns * rows), 0);
    if (faces.empty())
        return;
    Mat4 inverse = viewProjection.inverse();
    int cornerColumns = columns + 1;
    std::vector<Ray> rays;
    rays.reserve(static_cast<size_t>(cornerColumns * (rows + 1)));
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            float x = static_cast<float>(column) / static_cast<float>(columns) * 2 - 1;
            float y = static_cast<float>(row) / static_cast<float>(rows) * 2 - 1;
            rays.push_back({inverse.projectPoint({x, y, -1}), inverse.projectPoint({x, y, 1})});
        }
    }
    // The screen's points that land on a face form a convex region (the face is convex, and so
    // are the parts of the screen in front of its plane and short of the far plane), so a cell
    // whose four corners land on one face lies on it whole.
    std::vector<uint8_t> onFace(rays.size());
    for (const MeshQuad& quad : faces) {
        Face face(quad);
        for (size_t i = 0; i < rays.size(); ++i)
            onFace[i] = face.hitFromFront(rays[i]);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                size_t corner = static_cast<size_t>(row * cornerColumns + column);
                size_t above = corner + static_cast<size_t>(cornerColumns);
                if (onFace[corner] && onFace[corner + 1] && onFace[above] && onFace[above + 1])
                    covered[static_cast<size_t>(row * columns + column)] = 1;
            }
        }
    }
}

}  // namespace platform
