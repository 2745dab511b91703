#pragma once

#include "platform/core/math.h"

namespace battle {

// The player's placement grid: N x N cells two units apart around a centre C. Cell (i, j) has
// its centre at (C.x + 2i - N + 1, C.z + 2j - N + 1) and the index i * N + j.
struct PlacementGrid {
    int size = 0;  // N
    platform::Vec3 center;

    platform::Vec3 cellCenter(int index) const;
    // The index of the cell whose centre is nearest the rounded position (exact at centres).
    int indexOf(platform::Vec3 position) const;
    // Inside the grid's square, borders included.
    bool contains(platform::Vec3 position) const;
    int cellCount() const { return size * size; }
};

// Snaps x and z to the odd lattice: (v - 1) / 2 rounded half to even, times 2, plus 1.
platform::Vec3 snapToLattice(platform::Vec3 position);
// Rounds half to the even neighbour, as the grid's arithmetic does.
float roundHalfEven(float value);

}  // namespace battle
