#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/log.h"
#include "platform/navigation/nav_mesh_builder.h"

namespace navtest {

using namespace platform;

// A 40 x 40 ground round the origin with, unless asked otherwise, a wall across the middle:
// 2 wide along x and 20 long along z, so walking from x = -10 to x = +10 means going round it.
inline NavMeshInput wallField(bool withWall = true) {
    NavMeshInput input;
    input.addQuad({0, 0, 0}, {40, 40});
    if (withWall)
        input.obstacles.push_back({{0, 1.5f, 0}, {1, 1.5f, 10}, {}});
    return input;
}

inline std::unique_ptr<NavMesh> buildOrFail(const NavMeshInput& input,
                                            const NavMeshSettings& settings = {}) {
    LogCapture capture;
    auto mesh = buildNavMesh(input, settings);
    EXPECT_NE(mesh, nullptr) << capture.text();
    return mesh;
}

// Whether the mesh covers the ground point (x, z): Detour's nearest-polygon search also
// returns polygons merely near the point.
inline bool onMesh(const NavMesh& mesh, Vec3 p) {
    NavPoint n = mesh.nearestPointWithin(p, {0.2f, 1, 0.2f});
    return n.found() && std::hypot(n.position.x - p.x, n.position.z - p.z) < 1e-3f;
}

// How far the ground point is from the wall of wallField(); 0 inside it.
inline float distanceToWall(Vec3 p) {
    float dx = std::max(std::fabs(p.x) - 1, 0.0f), dz = std::max(std::fabs(p.z) - 10, 0.0f);
    return std::hypot(dx, dz);
}

}  // namespace navtest
