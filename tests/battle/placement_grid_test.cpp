/*
 * Checks the arithmetic of the placement grid: positions snap to odd coordinates, cell centres lie
 * on those same coordinates, and indexOf undoes cellCenter. Cells are 2 units wide and a grid of n
 * cells a side reaches n units from its centre, which the worked numbers pin down.
 */
#include "battle/placement_grid.h"

#include <gtest/gtest.h>

using battle::PlacementGrid;
using platform::Vec3;

TEST(PlacementGrid, SnapsToTheOddLatticeRoundingHalvesToEven) {
    struct Case {
        float in, out;
    };
    // (v - 1) / 2 rounded half to even, then 2v + 1: 2.0 gives 0.5 -> 0 -> 1; 4.0 gives 1.5 -> 2
    // -> 5.
    const Case cases[] = {{2.0f, 1}, {4.0f, 5}, {0.0f, 1}, {-2.0f, -3},
                          {3.0f, 3}, {5.9f, 5}, {6.1f, 7}, {-0.5f, -1}};
    for (const auto& c : cases) {
        Vec3 snapped = battle::snapToLattice({c.in, 0.75f, c.in});
        EXPECT_EQ(snapped.x, c.out) << c.in;
        EXPECT_EQ(snapped.z, c.out) << c.in;
        EXPECT_EQ(snapped.y, 0.75f) << "the height stays the hit's";
    }
}

TEST(PlacementGrid, EveryCellCentreMapsBackToItsIndex) {
    for (int n : {1, 2, 3, 6, 8}) {
        // The centre's coordinates share the grid's parity, so the centres are odd.
        PlacementGrid grid{n, {n % 2 ? 15.0f : 16.0f, 0, n % 2 ? -3.0f : 4.0f}};
        for (int k = 0; k < grid.cellCount(); ++k) {
            Vec3 c = grid.cellCenter(k);
            EXPECT_EQ(grid.indexOf(c), k) << "n " << n << " cell " << k;
            EXPECT_EQ(battle::snapToLattice(c), c) << "centres lie on the lattice";
            EXPECT_TRUE(grid.contains(c));
        }
    }
    PlacementGrid grid{8, {16, 0, 0}};
    EXPECT_EQ(grid.cellCenter(0), (Vec3{9, 0, -7}));
    EXPECT_EQ(grid.cellCenter(63), (Vec3{23, 0, 7}));
    // Z runs fastest in the index: 8 * 2 + 5 is two cells along X from 9, so 13, and five along Z
    // from -7, so 3.
    EXPECT_EQ(grid.cellCenter(8 * 2 + 5), (Vec3{13, 0, 3}));
}

TEST(PlacementGrid, TheSquareIncludesItsBorder) {
    // Four cells of 2 units round x = 10 give a square from 6 to 14.
    PlacementGrid grid{4, {10, 0, 0}};
    EXPECT_TRUE(grid.contains({6, 0, 4}));
    EXPECT_TRUE(grid.contains({14, 0, -4}));
    EXPECT_FALSE(grid.contains({14.01f, 0, 0}));
    EXPECT_FALSE(grid.contains({10, 0, -4.01f}));
}
