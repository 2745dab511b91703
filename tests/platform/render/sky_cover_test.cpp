#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/render/camera_view.h"
#include "platform/render/sky_cover.h"

using namespace platform;

namespace {

constexpr int kColumns = 16, kRows = 32;

// A rectangle facing up, wound as a plane's triangles are.
struct Field {
    Vec3 centre;
    float halfX, halfZ;

    MeshQuad face() const {
        Vec3 c = centre;
        return {{{c.x - halfX, c.y, c.z - halfZ},
                 {c.x - halfX, c.y, c.z + halfZ},
                 {c.x + halfX, c.y, c.z + halfZ},
                 {c.x + halfX, c.y, c.z - halfZ}}};
    }

    // Worked out apart from the cover test: whether the ray through a screen point meets the
    // field's top, seen from above, before the far plane.
    bool shows(const CameraView& camera, Vec2 screen) const {
        Ray ray = camera.screenPointToRay(screen);
        if (camera.position.y <= centre.y || ray.direction.y >= 0)
            return false;
        float t = (centre.y - ray.origin.y) / ray.direction.y;
        Vec3 hit = ray.origin + ray.direction * t;
        Vec3 forward = camera.rotation * Vec3{0, 0, 1};
        return std::abs(hit.x - centre.x) < halfX && std::abs(hit.z - centre.z) < halfZ &&
               dot(hit - camera.position, forward) < camera.farClip;
    }
};

}  // namespace

TEST(SkyCover, ACellIsCoveredOnlyWhereAFieldShowsAllOverIt) {
    // Every covered cell must show the field at each of a dense set of its points (the sky
    // would leave a hole there otherwise), and most cells that do must be found.
    struct Case {
        std::string name;
        Vec3 camera;
        Vec3 lookAngles;
        float farClip;
        Field field;
        bool anyCovered;
    };
    const Case cases[] = {
        {"a battle seen from above at a slant",
         {0, 40, -60},
         {35, 0, 0},
         1000,
         {{0, 0, 0}, 45, 32},
         true},
        {"a wide verge reaching the horizon",
         {0, 30, -80},
         {20, 15, 0},
         1000,
         {{0, -0.1f, 0}, 75, 62},
         true},
        {"a field cut off by the far plane",
         {0, 10, 0},
         {10, 0, 0},
         60,
         {{0, 0, 0}, 500, 500},
         true},
        {"a field seen from below", {0, -10, 0}, {-30, 0, 0}, 1000, {{0, 0, 0}, 500, 500}, false},
        {"a field wholly past the far plane",
         {0, 10, 0},
         {10, 0, 0},
         50,
         {{0, 0, 300}, 50, 50},
         false},
    };
    for (const Case& c : cases) {
        CameraView camera;
        camera.position = c.camera;
        camera.rotation = Quat::fromEuler(c.lookAngles);
        camera.farClip = c.farClip;
        std::vector<uint8_t> covered;
        findCoveredSkyCells(camera.viewProjection(), {c.field.face()}, kColumns, kRows, covered);
        ASSERT_EQ(covered.size(), static_cast<size_t>(kColumns * kRows)) << c.name;
        int found = 0, showsAllOver = 0;
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                bool all = true;
                for (int i = 0; i <= 8 && all; ++i) {
                    for (int j = 0; j <= 8 && all; ++j) {
                        Vec2 screen{(column + i / 8.0f) * camera.viewportWidth / kColumns,
                                    (row + j / 8.0f) * camera.viewportHeight / kRows};
                        all = c.field.shows(camera, screen);
                    }
                }
                bool isCovered = covered[static_cast<size_t>(row * kColumns + column)];
                EXPECT_TRUE(all || !isCovered)
                    << c.name << ": cell " << column << ", " << row << " is not covered whole";
                found += isCovered;
                showsAllOver += all;
            }
        }
        EXPECT_EQ(found > 0, c.anyCovered) << c.name;
        EXPECT_GE(found, showsAllOver * 9 / 10) << c.name << ": most covered cells are found";
    }
}

TEST(SkyCover, NoFacesCoverNothing) {
    std::vector<uint8_t> covered{1, 1};
    findCoveredSkyCells(CameraView{}.viewProjection(), {}, kColumns, kRows, covered);
    ASSERT_EQ(covered.size(), static_cast<size_t>(kColumns * kRows));
    for (uint8_t c : covered)
        EXPECT_EQ(c, 0);
}
