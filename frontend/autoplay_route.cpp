/*
 * Finds a walking route over the campaign map on a grid of ground cells. The constructor casts
 * rays down at each cell and stores in free_ which ones are clear; way() then only reads that
 * grid, so anything built or removed later needs a new MapRoute. way() turns both ends into cells,
 * runs A* between them, walks the predecessors back from the goal and thins the cells into spaced
 * ground points.
 */
#include "frontend/autoplay_route.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <queue>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/physics/physics.h"

using platform::Vec3;

namespace {
// The hero's layer: the rays look through the hero.
constexpr int kHeroLayer = 7;
// Rays a little off the cell's centre give the hero's capsule room.
constexpr float kClearance = 1.3f;
constexpr float kDiagonal = kClearance * 0.7071f;
constexpr float kRayTop = 12.0f;
// A hit this high above the ground is something standing there.
constexpr float kStanding = 0.25f;

bool standing(platform::Engine& engine, float x, float z) {
    // From height 12 a ray of length 13 ends at -1, just below ground level. All hits are needed,
    // since the first may be one that does not count.
    auto hits = platform::Physics::raycastAll(engine, {x, kRayTop, z}, {0, -1, 0}, kRayTop + 1,
                                              ~platform::layerBit(kHeroLayer));
    for (const auto& hit : hits)
        if (hit.point.y > kStanding && hit.object && hit.object->tag() != "Player")
            return true;
    return false;
}
}  // namespace

MapRoute::MapRoute(platform::Engine& engine, float halfSize, float cell)
    : halfSize_(halfSize), cell_(cell), side_(static_cast<int>(2 * halfSize / cell)) {
    free_.assign(static_cast<size_t>(side_ * side_), true);
    const float offsets[][2] = {{0, 0},
                                {kClearance, 0},
                                {-kClearance, 0},
                                {0, kClearance},
                                {0, -kClearance},
                                {kDiagonal, kDiagonal},
                                {-kDiagonal, kDiagonal},
                                {kDiagonal, -kDiagonal},
                                {-kDiagonal, -kDiagonal}};
    // One blocked probe of the nine rules the cell out, so the rest are skipped.
    for (int z = 0; z < side_; ++z)
        for (int x = 0; x < side_; ++x) {
            Vec3 c = centre(x, z);
            for (const auto& o : offsets)
                if (standing(engine, c.x + o[0], c.z + o[1])) {
                    free_[static_cast<size_t>(index(x, z))] = false;
                    break;
                }
        }
}

bool MapRoute::cellOf(Vec3 p, int& x, int& z) const {
    // floor, not a plain cast: with the defaults x = -104.5 gives -0.25, which a cast would turn
    // into cell 0 instead of the rejected -1.
    x = static_cast<int>(std::floor((p.x + halfSize_) / cell_));
    z = static_cast<int>(std::floor((p.z + halfSize_) / cell_));
    return x >= 0 && z >= 0 && x < side_ && z < side_;
}

Vec3 MapRoute::centre(int x, int z) const {
    return {-halfSize_ + (x + 0.5f) * cell_, 0, -halfSize_ + (z + 0.5f) * cell_};
}

std::vector<Vec3> MapRoute::way(Vec3 from, Vec3 to, float spacing) const {
    int sx, sz, gx, gz;
    if (!cellOf(from, sx, sz) || !cellOf(to, gx, gz))
        return {};
    // A* over eight neighbours; the start and the goal count as free (the hero and the point's
    // own village stand there).
    const int n = side_ * side_;
    std::vector<float> cost(static_cast<size_t>(n), std::numeric_limits<float>::max());
    // The start keeps -1, as no cost can drop below its 0; the walk back ends there.
    std::vector<int> from_(static_cast<size_t>(n), -1);
    using Entry = std::pair<float, int>;
    // std::greater puts the lowest estimated total on top.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    int start = index(sx, sz), goal = index(gx, gz);
    auto h = [&](int x, int z) { return std::hypot(float(x - gx), float(z - gz)); };
    auto nearGoal = [&](int x, int z) { return std::abs(x - gx) <= 1 && std::abs(z - gz) <= 1; };
    cost[static_cast<size_t>(start)] = 0;
    open.push({h(sx, sz), start});
    int reached = -1;
    while (!open.empty()) {
        auto [f, at] = open.top();
        open.pop();
        int x = at % side_, z = at / side_;
        if (at == goal) {
            reached = at;
            break;
        }
        float here = cost[static_cast<size_t>(at)];
        // The queue cannot lower an entry, so a cheaper way pushes the cell again and the dearer
        // entry is dropped here. The margin absorbs float rounding from adding and subtracting h.
        if (f - h(x, z) > here + 1e-3f)
            continue;
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                if (!dx && !dz)
                    continue;
                int nx = x + dx, nz = z + dz;
                if (nx < 0 || nz < 0 || nx >= side_ || nz >= side_)
                    continue;
                int next = index(nx, nz);
                bool open_ = free_[static_cast<size_t>(next)] || nearGoal(nx, nz);
                // No cutting corners between two blocked cells.
                if (dx && dz)
                    open_ = open_ && free_[static_cast<size_t>(index(x + dx, z))] &&
                            free_[static_cast<size_t>(index(x, z + dz))];
                // One blocked side cell is enough to refuse a diagonal step, and nearGoal does not
                // lift that: blocked cells round the goal are entered straight.
                if (!open_)
                    continue;
                float c = here + ((dx && dz) ? 1.4142f : 1.0f);
                if (c < cost[static_cast<size_t>(next)]) {
                    cost[static_cast<size_t>(next)] = c;
                    from_[static_cast<size_t>(next)] = at;
                    open.push({c + h(nx, nz), next});
                }
            }
    }
    if (reached < 0)
        return {};
    std::vector<Vec3> cells;
    for (int at = reached; at != -1; at = from_[static_cast<size_t>(at)])
        cells.push_back(centre(at % side_, at / side_));
    std::reverse(cells.begin(), cells.end());
    std::vector<Vec3> out;
    Vec3 last = from;
    // Starts at 1 because the hero already stands in cell 0. With 2-unit cells and spacing 5, a
    // straight run from a cell's centre keeps every third cell, 6 units apart.
    for (size_t i = 1; i < cells.size(); ++i) {
        Vec3 d = cells[i] - last;
        if (std::hypot(d.x, d.z) >= spacing || i + 1 == cells.size()) {
            out.push_back(cells[i]);
            last = cells[i];
        }
    }
    // The exact target follows the last cell's centre. When both ends share a cell it is the only
    // point, so an empty result always means no way.
    out.push_back(to);
    return out;
}
