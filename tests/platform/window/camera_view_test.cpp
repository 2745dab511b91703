/*
 * Checks the rendering maths on plain values, without an engine or a window. Camera tests turn
 * world points into screen points and rays and back, and compare the result with the projection
 * matrix, which the frustum test then uses for culling. The mesh and batch tests check generated
 * data: the size and winding of the built-in shapes, and the order in which items are grouped for
 * drawing. The camera looks along +Z when unrotated, and screen y grows upwards.
 */
#include <gtest/gtest.h>

#include "platform/render/camera_view.h"
#include "platform/render/draw_batches.h"
#include "platform/render/frustum.h"
#include "platform/render/mesh_data.h"

using namespace platform;

namespace {

// Angles are in degrees. The viewport is fixed at 800x600, which makes (400, 300) the centre the
// tests rely on; field of view and clip distances keep their defaults.
CameraView camera(Vec3 position, Vec3 euler) {
    CameraView c;
    c.position = position;
    c.rotation = Quat::fromEuler(euler);
    c.viewportWidth = 800;
    c.viewportHeight = 600;
    return c;
}

// The tolerance applies to each component by itself, not to the distance between the points.
void expectNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace

TEST(CameraView, LookingAlongZSeesXOnTheRightAndYUp) {
    CameraView c = camera({0, 0, 0}, {0, 0, 0});
    Vec3 right = c.worldToScreenPoint({1, 0, 5});
    Vec3 up = c.worldToScreenPoint({0, 1, 5});
    EXPECT_GT(right.x, 400);
    EXPECT_NEAR(right.y, 300, 1e-3);
    EXPECT_GT(up.y, 300);
    // The z of a screen point is its depth in world units along the view direction.
    EXPECT_NEAR(c.worldToScreenPoint({0, 0, 5}).z, 5, 1e-5);
    // The GPU's projection agrees with the screen maths (x right, y up in clip space).
    Vec3 clip = c.viewProjection().projectPoint({1, 1, 5});
    EXPECT_GT(clip.x, 0);
    EXPECT_GT(clip.y, 0);
    // Clip coordinates run from -1 to 1, so adding 1 and multiplying by half the viewport, 400 or
    // 300, gives pixels. No flip is needed for y because both systems point up.
    EXPECT_NEAR((clip.x + 1) * 400, c.worldToScreenPoint({1, 1, 5}).x, 1e-2);
    EXPECT_NEAR((clip.y + 1) * 300, c.worldToScreenPoint({1, 1, 5}).y, 1e-2);
    EXPECT_GT(c.viewProjection().projectPoint({0, 0, 5}).z, -1);
    EXPECT_LT(c.viewProjection().projectPoint({0, 0, 5}).z, 1);
}

// Points at any distance along one ray must return to the pixel it came from. The cameras include
// one with roll, and the pixels include two corners, where a mistake in aspect ratio or rotation
// shows most.
TEST(CameraView, ScreenPointRayRoundTripsThroughWorldToScreen) {
    for (const CameraView& c : {camera({0, 0, 0}, {0, 0, 0}), camera({3, 20, -15}, {45, 30, 0}),
                                camera({-5, 2, 8}, {10, 200, 5})}) {
        for (Vec2 screen : {Vec2{400, 300}, Vec2{0, 0}, Vec2{800, 600}, Vec2{123, 456}}) {
            Ray ray = c.screenPointToRay(screen);
            EXPECT_NEAR(ray.direction.length(), 1, 1e-5);
            for (float distance : {1.0f, 10.0f, 200.0f}) {
                Vec3 back = c.worldToScreenPoint((ray.origin + ray.direction * (distance)));
                EXPECT_NEAR(back.x, screen.x, 0.05);
                EXPECT_NEAR(back.y, screen.y, 0.05);
            }
            // Here 7 is depth along the view direction, not length along the ray. The two differ
            // away from the centre, so the depth has to come back as 7 at the corners as well.
            Vec3 world = c.screenToWorldPoint({screen.x, screen.y, 7});
            expectNear(c.worldToScreenPoint(world), {screen.x, screen.y, 7}, 0.05f);
        }
    }
}

TEST(CameraView, RayThroughTheCentreRunsAlongTheCameraForwardFromTheNearPlane) {
    CameraView c = camera({0, 10, -10}, {45, 0, 0});
    Ray ray = c.screenPointToRay({400, 300});
    expectNear(ray.direction, Quat::fromEuler(45, 0, 0) * Vec3{0, 0, 1});
    // This holds for the centre ray only. Towards the corners the near plane is further from the
    // camera than nearClip.
    EXPECT_NEAR(distance(ray.origin, c.position), c.nearClip, 1e-4);
    // Looking down at 45 degrees from (0, 10, -10), the centre ray meets the ground at z = 0.
    float t = -ray.origin.y / ray.direction.y;
    expectNear((ray.origin + ray.direction * (t)), {0, 0, 0});
}

TEST(CameraView, PointsBehindHaveNegativeDepth) {
    // The sign of the depth is what tells a caller that a point lies behind the camera, so it has
    // to survive the conversion.
    CameraView c = camera({0, 0, 0}, {0, 90, 0});  // looking along +X
    EXPECT_GT(c.worldToScreenPoint({5, 0, 0}).z, 0);
    EXPECT_LT(c.worldToScreenPoint({-5, 0, 0}).z, 0);
}

TEST(Frustum, KeepsWhatTheCameraSees) {
    CameraView c = camera({0, 0, 0}, {0, 0, 0});
    Frustum f(c.viewProjection());
    EXPECT_TRUE(f.intersectsSphere({0, 0, 10}, 0.5f));
    EXPECT_FALSE(f.intersectsSphere({0, 0, -10}, 0.5f));
    // At depth 10 this sphere is 100 to the side, about 84 degrees off the view direction.
    EXPECT_FALSE(f.intersectsSphere({100, 0, 10}, 0.5f));
    // The centre is behind the camera, but a radius of 2 reaches forward to z = 1. Testing the
    // centre alone would wrongly drop it.
    EXPECT_TRUE(f.intersectsSphere({0, 0, -1}, 2.0f));  // straddles the near plane
    EXPECT_FALSE(f.intersectsSphere({0, 0, 2000}, 1.0f));
}

TEST(PrimitiveMeshes, HaveTheCommonSizesAndOutwardWinding) {
    struct Case {
        const char* name;
        Vec3 min, max;
    };
    for (const Case& c :
         {Case{"Cube", {-.5f, -.5f, -.5f}, {.5f, .5f, .5f}},
          Case{"Sphere", {-.5f, -.5f, -.5f}, {.5f, .5f, .5f}},
          Case{"Capsule", {-.5f, -1, -.5f}, {.5f, 1, .5f}},
          Case{"Cylinder", {-.5f, -1, -.5f}, {.5f, 1, .5f}},
          Case{"Cone", {-.5f, -.5f, -.5f}, {.5f, .5f, .5f}}, Case{"Plane", {-5, 0, -5}, {5, 0, 5}},
          Case{"Quad", {-.5f, -.5f, 0}, {.5f, .5f, 0}}}) {
        for (MeshDetail detail : {MeshDetail::High, MeshDetail::Tiny}) {
            std::optional<MeshData> mesh = buildPrimitiveMesh(c.name, detail);
            ASSERT_TRUE(mesh) << c.name;
            // The bounds start inside out, so the first vertex replaces both.
            Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
            for (const MeshVertex& v : mesh->vertices) {
                lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y),
                      std::min(lo.z, v.position.z)};
                hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y),
                      std::max(hi.z, v.position.z)};
                EXPECT_NEAR(v.normal.length(), 1, 1e-4) << c.name;
            }
            // Coarse levels are polygons inscribed in the circle, so only the fine one is exact.
            float tolerance = detail == MeshDetail::High ? 1e-4f : 0.07f;
            expectNear(lo, c.min, tolerance);
            expectNear(hi, c.max, tolerance);
            // The loop below reads three indices at a time, so a count that is not a multiple of 3
            // must stop the test first.
            ASSERT_EQ(mesh->indices.size() % 3, 0u);
            // Every triangle's winding agrees with its vertices' normals.
            for (size_t i = 0; i < mesh->indices.size(); i += 3) {
                const MeshVertex& a = mesh->vertices[mesh->indices[i]];
                const MeshVertex& b = mesh->vertices[mesh->indices[i + 1]];
                const MeshVertex& cc = mesh->vertices[mesh->indices[i + 2]];
                // The cross product points to the side the winding faces, and its length is twice
                // the triangle's area. Only the sign of the dot product matters, so the summed
                // normals need no normalising.
                Vec3 face = cross(b.position - a.position, cc.position - a.position);
                ASSERT_GT(face.length(), 1e-7f) << c.name << " has a degenerate triangle";
                EXPECT_GT(dot(face, a.normal + b.normal + cc.normal), 0) << c.name << " " << i;
            }
        }
    }
    EXPECT_FALSE(buildPrimitiveMesh("Teapot"));
}

TEST(DrawBatches, OpaqueGroupedThenTransparentFarToNear) {
    auto item = [](uint32_t mesh, uint32_t shader, bool transparent, float z) {
        DrawItem d;
        d.mesh = mesh;
        d.shader = shader;
        d.transparent = transparent;
        d.model = Mat4::translation({0, 0, z});
        return d;
    };
    std::vector<DrawItem> items = {
        item(1, 0, false, 5), item(2, 0, false, 6), item(5, 2, true, 3),  item(1, 0, false, 7),
        item(5, 2, true, 30), item(6, 2, true, 10), item(5, 2, true, 20), item(2, 0, false, 1),
    };
    std::vector<uint32_t> order;
    std::vector<DrawBatch> batches;
    // The eye is at the origin, so each item's z is its distance. Opaque items ignore it: mesh 1
    // at 5 and 7 forms one batch although mesh 2 at 6 lies between. Each batch is a range of
    // order, whose entries are indices into items, so the first transparent one is item 4 at
    // distance 30.
    buildDrawBatches(items, {0, 0, 0}, order, batches);
    ASSERT_EQ(order.size(), items.size());
    // Two opaque groups (mesh 1 twice, mesh 2 twice), then transparent at 30, 20 (one group
    // of mesh 5), 10 (mesh 6), 3 (mesh 5 again: its own batch to keep the order).
    ASSERT_EQ(batches.size(), 5u);
    EXPECT_EQ(batches[0].mesh, 1u);
    EXPECT_EQ(batches[0].count, 2u);
    EXPECT_EQ(batches[1].mesh, 2u);
    EXPECT_EQ(batches[1].count, 2u);
    EXPECT_TRUE(batches[2].transparent);
    EXPECT_EQ(batches[2].count, 2u);
    EXPECT_EQ(order[batches[2].first], 4u);
    EXPECT_EQ(order[batches[2].first + 1], 6u);
    EXPECT_EQ(batches[3].mesh, 6u);
    EXPECT_EQ(batches[4].mesh, 5u);
    EXPECT_EQ(order[batches[4].first], 2u);
}
