#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/lit_triangles.h"
#include "side_sun.h"

using namespace platform;
using render_test::sunFromPlusX;

namespace {

size_t triangleCount(std::string_view primitive, MeshDetail detail) {
    return buildPrimitiveMesh(primitive, detail)->indices.size() / 3;
}

}  // namespace

TEST(LitTriangles, OnlyTrianglesTurnedToTheCameraAreSentEachCornerLitByItsOwnNormal) {
    // A ball of radius 2 at (0, 0, 5) seen from the origin: the near half is sent, and each
    // corner carries the light of the ball's normal there, as the shader's vertex would.
    LitShape ball = litShapeOf(*buildPrimitiveMesh("Sphere", MeshDetail::Low));
    Vec3 centre{0, 0, 5};
    std::vector<LitVertex> out;
    appendVisibleTriangles(ball, Mat4::trs(centre, {}, {4, 4, 4}), {1, 1, 1, 1}, {0, 0, 0},
                           sunFromPlusX(), out);
    ASSERT_EQ(out.size() % 3, 0u);
    size_t sent = out.size() / 3, all = triangleCount("Sphere", MeshDetail::Low);
    EXPECT_GT(sent, all / 3);
    EXPECT_LT(sent, all * 2 / 3);
    for (size_t t = 0; t < out.size(); t += 3) {
        Vec3 a = out[t].position, b = out[t + 1].position, c = out[t + 2].position;
        EXPECT_LT(dot(cross(b - a, c - a), a), 0) << "triangle " << t / 3 << " faces away";
    }
    for (const LitVertex& v : out) {
        Vec3 n = (v.position - centre) * 0.5f;
        ASSERT_NEAR(n.length(), 1, 1e-3f) << "a corner off the ball";
        float lit = 0.2f + 0.2f * (n.y * 0.5f + 0.5f) + 0.5f * std::max(n.x, 0.0f);
        EXPECT_NEAR(v.color.r, lit, 2e-3f);
    }
    // From inside, nothing.
    out.clear();
    appendVisibleTriangles(ball, Mat4::trs(centre, {}, {4, 4, 4}), {1, 1, 1, 1}, centre,
                           sunFromPlusX(), out);
    EXPECT_TRUE(out.empty());
}

TEST(LitTriangles, AStretchedShaftIsLitByItsTrueNormalsAndAMirroredOneStillShowsItsFront) {
    // A cylinder made four times as wide along X: its normals lean towards X far less than
    // its corners do, which only the cofactor matrix gets right. Mirrored along Z (a part
    // turned inside out), the triangles facing the camera are the ones still sent.
    LitShape shaft = litShapeOf(*buildPrimitiveMesh("Cylinder", MeshDetail::Medium));
    for (float mirror : {1.0f, -1.0f}) {
        std::vector<LitVertex> out;
        appendVisibleTriangles(shaft, Mat4::trs({0, 0, 0}, {}, {4, 1, mirror}), {1, 1, 1, 1},
                               {20, 0.3f, 0}, sunFromPlusX(), out);
        ASSERT_FALSE(out.empty());
        for (size_t t = 0; t < out.size(); t += 3) {
            Vec3 a = out[t].position, b = out[t + 1].position, c = out[t + 2].position;
            Vec3 wound = cross(b - a, c - a);
            EXPECT_LT(dot(wound, a - Vec3{20, 0.3f, 0}), 0) << "mirror " << mirror;
        }
        // The side's corner nearest the camera, on +X, takes the whole sun.
        float brightest = 0;
        for (const LitVertex& v : out)
            brightest = std::max(brightest, v.color.r);
        EXPECT_NEAR(brightest, 0.2f + 0.2f * 0.5f + 0.5f, 2e-3f) << "mirror " << mirror;
    }
}
