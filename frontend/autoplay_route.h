#pragma once

#include <vector>

#include "platform/core/math.h"

namespace platform {
class Engine;
}

// A way across the campaign map around what stops the hero (walls, water, forests, rocks): a
// grid of ground cells, each free when rays from above meet nothing but the ground there, and
// the shortest way over free cells. Built from the scene's colliders when asked, so villages
// founded since and a changed map are seen.
class MapRoute {
public:
    // Cells of `cell` units over the square of `halfSize` around the origin.
    MapRoute(platform::Engine& engine, float halfSize = 104, float cell = 2);
    // Ground points from `from` to `to`, about `spacing` apart; empty when no way is found.
    std::vector<platform::Vec3> way(platform::Vec3 from, platform::Vec3 to, float spacing) const;

private:
    int index(int x, int z) const { return z * side_ + x; }
    bool cellOf(platform::Vec3 p, int& x, int& z) const;
    platform::Vec3 centre(int x, int z) const;

    float halfSize_, cell_;
    int side_;
    std::vector<bool> free_;
};
