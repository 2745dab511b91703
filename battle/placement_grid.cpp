/*
 * Converts between cell indices and world positions, and snaps positions to odd x and z while
 * leaving y as it is.
 */
#include "battle/placement_grid.h"

#include <cmath>
#include <cstdlib>

namespace battle {

float roundHalfEven(float value) {
    return std::nearbyint(value);  // the default rounding mode rounds halves to even
}

platform::Vec3 snapToLattice(platform::Vec3 p) {
    // 4 gives 1.5, rounds to 2 and ends at 5; 2 gives 0.5, rounds to 0 and ends at 1.
    auto snap = [](float v) { return 2 * roundHalfEven((v - 1) / 2) + 1; };
    return {snap(p.x), p.y, snap(p.z)};
}

platform::Vec3 PlacementGrid::cellCenter(int index) const {
    int i = size > 0 ? index / size : 0, j = size > 0 ? index % size : 0;
    return {center.x + 2.0f * static_cast<float>(i) - static_cast<float>(size) + 1, center.y,
            center.z + 2.0f * static_cast<float>(j) - static_cast<float>(size) + 1};
}

// At a centre the two terms are i * N and j: with size 4 around the origin, cell 6 lies at x -1, z
// 1, and 4 + 2 gives 6 back.
int PlacementGrid::indexOf(platform::Vec3 p) const {
    float dx = roundHalfEven(p.x) - center.x, dz = roundHalfEven(p.z) - center.z;
    float n = static_cast<float>(size);
    return static_cast<int>(std::trunc(std::fabs(1 - n - dx) * n * 0.5f)) +
           static_cast<int>(std::trunc(std::fabs(1 - n - dz) * 0.5f));
}

bool PlacementGrid::contains(platform::Vec3 p) const {
    float n = static_cast<float>(size);
    return std::fabs(p.x - center.x) <= n && std::fabs(p.z - center.z) <= n;
}

}  // namespace battle
