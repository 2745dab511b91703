#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/box_faces.h"
#include "platform/render/draw_batches.h"
#include "side_sun.h"

using namespace platform;
using render_test::sunFromPlusX;

TEST(BoxFaces, OnlyTheFacesTurnedToTheCameraAreSentLitAndPlaced) {
    struct Case {
        Vec3 camera;
        size_t faces;
    };
    const Case cases[] = {{{10, 0, 0}, 1}, {{10, 10, 0}, 2}, {{-10, 10, -10}, 3}, {{0, 0, 0}, 0}};
    Mat4 model = Mat4::translation({0, 0, 0});
    for (const Case& c : cases) {
        std::vector<LitVertex> out;
        appendVisibleBoxFaces(model, {1, 1, 1, 1}, c.camera, sunFromPlusX(), out);
        EXPECT_EQ(out.size(), c.faces * 4)
            << "camera at " << c.camera.x << "," << c.camera.y << "," << c.camera.z;
    }
    // Seen from +X: the +X face, in full sun, with the sky and ground ambient halved at the side.
    std::vector<LitVertex> out;
    appendVisibleBoxFaces(model, {1, 0.5f, 0, 1}, {10, 0, 0}, sunFromPlusX(), out);
    ASSERT_EQ(out.size(), 4u);
    for (const LitVertex& v : out) {
        EXPECT_FLOAT_EQ(v.position.x, 0.5f);
        EXPECT_NEAR(v.color.r, 0.8f, 1e-4f);
        EXPECT_NEAR(v.color.g, 128.0f / 255 * 0.8f, 1e-4f);  // the colour as a byte, lit
        EXPECT_NEAR(v.color.b, 0, 1e-6f);
    }
}

TEST(BoxFaces, TurnedAndStretchedBoxesKeepTheirCornersAndTrueNormals) {
    // Stretched along X, then turned a quarter about Y: its long side runs along Z and the face
    // that was +X faces -Z. The camera on -Z sees only that face, in shadow from the +X sun.
    Mat4 model = Mat4::trs({1, 2, 3}, Quat::fromEuler(0, 90, 0), {4, 1, 1});
    std::vector<LitVertex> out;
    appendVisibleBoxFaces(model, {1, 1, 1, 1}, {1, 2, -20}, sunFromPlusX(), out);
    ASSERT_EQ(out.size(), 4u);
    for (const LitVertex& v : out) {
        EXPECT_NEAR(std::abs(v.position.z - 3), 2, 1e-4f) << "on the far end of the long side";
        EXPECT_NEAR(std::abs(v.position.x - 1), 0.5f, 1e-4f);
        EXPECT_NEAR(v.color.r, 0.3f, 1e-4f) << "ambient only: the sun is side-on";
    }
}

TEST(DrawBatches, OpaqueNearestFirstWithinAGroupAndBackdropsLast) {
    auto item = [](uint32_t mesh, float z, bool backdrop) {
        DrawItem d;
        d.mesh = mesh;
        d.backdrop = backdrop;
        d.model = Mat4::translation({0, 0, z});
        return d;
    };
    // A wide ground (mesh 1) and a field on it (mesh 2, a little nearer), figures of mesh 3.
    std::vector<DrawItem> items = {item(1, 6, true), item(3, 9, false), item(2, 5, true),
                                   item(3, 2, false), item(3, 4, false)};
    std::vector<uint32_t> order;
    std::vector<DrawBatch> batches;
    buildDrawBatches(items, {0, 0, 0}, order, batches);
    EXPECT_EQ(order, (std::vector<uint32_t>{3, 4, 1, 2, 0}));
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].count, 3u);
}
