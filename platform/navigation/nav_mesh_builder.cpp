/*
 * Turns walkable triangles and obstacle boxes into a one-tile Detour mesh by running Recast's
 * stages in order. The input is checked and the automatic cell sizes resolved first; then the
 * ground is voxelised, obstacles are cut out, the edges are pulled in by the agent radius, and
 * what remains is traced into regions, outlines and polygons. Each stage reads the result of an
 * earlier one, so their order is fixed. A failed stage leaves through fail(), which logs and gives
 * null, while owning pointers free the Recast objects built so far.
 */
#include "platform/navigation/nav_mesh_builder.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/log.h"

namespace platform {

void NavMeshInput::addTriangle(Vec3 a, Vec3 b, Vec3 c) {
    // Taken before the insert, so it is the index of `a`. Triangles added here share no vertices
    // with earlier ones; Recast rasterises each on its own and needs no shared edges.
    int first = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    triangles.insert(triangles.end(), {first, first + 1, first + 2});
}

void NavMeshInput::addQuad(Vec3 center, Vec2 size, Quat rotation) {
    // size.y runs along z: a size of 10 x 4 puts the unrotated corners at x = -5 and 5, z = -2 and
    // 2.
    float hx = size.x * 0.5f, hz = size.y * 0.5f;
    Vec3 c[4] = {rotation * Vec3{-hx, 0, -hz}, rotation * Vec3{hx, 0, -hz},
                 rotation * Vec3{hx, 0, hz}, rotation * Vec3{-hx, 0, hz}};
    int first = static_cast<int>(vertices.size());
    for (Vec3 corner : c)
        vertices.push_back(center + corner);
    // Two triangles that share the diagonal from the first corner to the third.
    triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void NavMeshInput::addBoxTop(const NavBox& box) {
    // The offset turns with the box, so this is its local +Y face. A tilted box gives tilted
    // ground, which the slope test in buildNavMesh then accepts or drops.
    Vec3 top = box.center + box.rotation * Vec3{0, box.halfExtents.y, 0};
    addQuad(top, {box.halfExtents.x * 2, box.halfExtents.z * 2}, box.rotation);
}

namespace {

// Keeps Recast's own complaint so the failure message can quote it.
class RecastContext : public rcContext {
public:
    // Logging must be on for doLog to be called; the timers are not read here, so they are off.
    RecastContext() : rcContext(true) { enableTimer(false); }
    std::string lastMessage;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        // Progress lines are skipped so they cannot overwrite a warning or an error; of those, the
        // latest is kept.
        if (category != RC_LOG_PROGRESS)
            lastMessage.assign(msg, static_cast<size_t>(len));
    }
};

// One overload per Recast type, as each has its own free function; the pointer type picks the
// right one.
struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

constexpr int kMaxCellsPerSide = 4096;  // keeps polygon vertices within Detour's 16-bit range
constexpr int kVertsPerPolygon = 6;
// Grids of up to 160,000 cells get watershed regions, larger ones the monotone sweep.
constexpr int kWatershedCells = 400 * 400;

// Three significant digits: 0.123456 gives 0.123 and 1234.5 gives 1.23e+03.
std::string format(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3g", v);
    return buffer;
}

// Gives back a null mesh so that a caller can log and leave in one return statement.
std::unique_ptr<NavMesh> fail(const std::string& what, const std::string& advice,
                              const RecastContext* recast = nullptr) {
    std::string line = "navigation: building the mesh failed: " + what;
    if (recast && !recast->lastMessage.empty())
        line += " (Recast: " + recast->lastMessage + ")";
    line += "; " + advice;
    log::error(line);
    return nullptr;
}

std::unique_ptr<NavMesh> outOfMemory(const char* step, const RecastContext& recast) {
    return fail(std::string("out of memory while ") + step, "free memory or raise cellSize",
                &recast);
}

// The outline of a box seen from above: the convex hull of its corners on the ground plane.
std::vector<Vec2> footprint(const NavBox& box) {
    std::vector<Vec2> points;
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i pick the signs: i = 5 (binary 101) is the corner at +x, -y, +z.
        Vec3 local{(i & 1) ? box.halfExtents.x : -box.halfExtents.x,
                   (i & 2) ? box.halfExtents.y : -box.halfExtents.y,
                   (i & 4) ? box.halfExtents.z : -box.halfExtents.z};
        Vec3 p = box.center + box.rotation * local;
        // World z becomes the 2D y from here on; cutObstacle puts it back as z.
        points.push_back({p.x, p.z});
    }
    // The hull passes below rely on this order, by x and then by y.
    std::sort(points.begin(), points.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Positive when o, a, b turn counter-clockwise: (0,0), (1,0), (1,1) gives 1 * 1 - 0 * 1 = 1.
    // Zero means they lie on one line, or two of them coincide.
    auto turn = [](Vec2 o, Vec2 a, Vec2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    // Monotone chain; collinear points are dropped so a flat box still gives a clean outline.
    std::vector<Vec2> hull(points.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        // Testing for zero as well also removes duplicates, which an upright box has: its top and
        // bottom corners coincide from above.
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    // The way back starts at the last point but one, as the last is already in the hull. The bound
    // `lower` keeps this pass from popping points of the first chain.
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && turn(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    // The second pass ends on the starting point, so the last entry repeats the first and is
    // dropped.
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

// Pushes every edge of a counter-clockwise convex outline out by `offset`; sharp corners are
// capped so a thin slab does not grow long spikes.
std::vector<Vec2> growOutline(const std::vector<Vec2>& outline, float offset) {
    const size_t n = outline.size();
    // The right-hand normal of edge i, which points away from a counter-clockwise shape: the edge
    // (1, 0) has its inside above and gives (0, -1). An edge of almost no length gives a zero
    // vector.
    auto outward = [&](size_t i) {
        Vec2 e = outline[(i + 1) % n] - outline[i];
        float len = e.length();
        return len > 1e-9f ? Vec2{e.y / len, -e.x / len} : Vec2{};
    };
    std::vector<Vec2> grown(n);
    for (size_t i = 0; i < n; ++i) {
        Vec2 before = outward((i + n - 1) % n), after = outward(i);
        Vec2 mid = before + after;
        float len = mid.length();
        // Opposite normals cancel out and leave no bisector, so the corner moves straight out
        // along the next edge's normal.
        if (len < 1e-6f) {
            grown[i] = outline[i] + after * offset;
            continue;
        }
        mid = mid * (1.0f / len);
        // The cosine between the bisector and the edge normal. Dividing the offset by it moves
        // both edges out by the full offset: at a square corner it is about 0.707, so the corner
        // travels 1.414 times the offset. The cap of 3 takes effect once the cosine falls below a
        // third.
        float along = mid.x * after.x + mid.y * after.y;
        float reach = std::min(offset / std::max(along, 1e-6f), offset * 3.0f);
        grown[i] = outline[i] + mid * reach;
    }
    return grown;
}

void cutObstacle(rcContext* ctx, const NavBox& box, float cellSize, float agentHeight,
                 rcCompactHeightfield& chf) {
    std::vector<Vec2> outline = footprint(box);
    // A box with no area seen from above, such as one with zero width, leaves fewer than three
    // corners and cuts nothing.
    if (outline.size() < 3)
        return;
    // Rotation can make any corner the highest or lowest, so the height range is taken over all
    // eight.
    float minY = box.center.y, maxY = box.center.y;
    for (int i = 0; i < 8; ++i) {
        Vec3 local{(i & 1) ? box.halfExtents.x : -box.halfExtents.x,
                   (i & 2) ? box.halfExtents.y : -box.halfExtents.y,
                   (i & 4) ? box.halfExtents.z : -box.halfExtents.z};
        float y = (box.center + box.rotation * local).y;
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    // Recast marks cells by their centres: half a cell more keeps a wall thinner than a cell
    // from slipping between them.
    std::vector<Vec2> grown = growOutline(outline, cellSize * 0.5f);
    std::vector<float> verts;
    for (Vec2 p : grown)
        verts.insert(verts.end(), {p.x, 0.0f, p.y});
    // The agent's whole body must clear the box, so floors up to its height below are cut too.
    rcMarkConvexPolyArea(ctx, verts.data(), static_cast<int>(grown.size()), minY - agentHeight,
                         maxY, RC_NULL_AREA, chf);
}

}  // namespace

std::unique_ptr<NavMesh> buildNavMesh(const NavMeshInput& input, const NavMeshSettings& requested) {
    NavMeshSettings settings = requested;
    // Written as negated comparisons because a comparison with NaN is false, so a NaN setting is
    // rejected along with the out-of-range ones.
    if (!(settings.agentRadius >= 0) || !(settings.agentHeight > 0) ||
        !(settings.agentMaxClimb >= 0) ||
        !(settings.agentMaxSlope >= 0 && settings.agentMaxSlope < 90) ||
        !(settings.cellSize >= 0) || !(settings.cellHeight >= 0)) {
        return fail("the agent settings are out of range (radius " + format(settings.agentRadius) +
                        ", height " + format(settings.agentHeight) + ", climb " +
                        format(settings.agentMaxClimb) + ", slope " +
                        format(settings.agentMaxSlope) + ")",
                    "use radius >= 0, height > 0, climb >= 0, slope in [0, 90) and cell sizes "
                    ">= 0");
    }
    if (input.triangles.empty()) {
        return fail("there are no walkable triangles", "give the ground as walkable geometry");
    }
    if (input.triangles.size() % 3 != 0) {
        return fail("the triangle list has " + std::to_string(input.triangles.size()) +
                        " indices, not a multiple of three",
                    "give three vertex indices per triangle");
    }
    const int vertexCount = static_cast<int>(input.vertices.size());
    Vec3 bmin{1e30f, 1e30f, 1e30f}, bmax{-1e30f, -1e30f, -1e30f};
    // Walks the indices rather than the vertices, so a vertex no triangle uses does not stretch
    // the bounds. Each index is checked before it is used to read a vertex.
    for (size_t i = 0; i < input.triangles.size(); ++i) {
        int index = input.triangles[i];
        if (index < 0 || index >= vertexCount) {
            return fail("triangle " + std::to_string(i / 3) + " uses vertex " +
                            std::to_string(index) + " of " + std::to_string(vertexCount),
                        "fix the triangle indices of the walkable geometry");
        }
        Vec3 v = input.vertices[static_cast<size_t>(index)];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            return fail("vertex " + std::to_string(index) + " is not a finite number",
                        "fix the walkable geometry");
        }
        bmin = {std::min(bmin.x, v.x), std::min(bmin.y, v.y), std::min(bmin.z, v.z)};
        bmax = {std::max(bmax.x, v.x), std::max(bmax.y, v.y), std::max(bmax.z, v.z)};
    }

    const float sideX = bmax.x - bmin.x, sideZ = bmax.z - bmin.z;
    if (settings.cellSize == 0) {
        // The largest of three limits wins. With radius 0.5, a ground 100 units long gives 0.25,
        // 0.1 and 0.05, so 0.25; one 500 units long gives 0.5 and comes to 1000 cells. The last
        // limit keeps the size above zero for an agent of radius 0.
        settings.cellSize =
            std::max({settings.agentRadius * 0.5f,
                      std::max(sideX, sideZ) / NavMeshSettings::kMaxGridCells, 0.05f});
    }
    const float cs = settings.cellSize;
    if (settings.cellHeight == 0) {
        // With a cell size of 0.25 and a climb of 0.4 this is the smaller of 0.125 and 0.133, so
        // 0.125. Having three cells or so in a climb lets rounding down lose only part of the step
        // height.
        float ch = cs * 0.5f;
        if (settings.agentMaxClimb > 0)
            ch = std::min(ch, settings.agentMaxClimb / 3);
        // Clearance is counted in a byte of cells.
        settings.cellHeight = std::max({ch, settings.agentHeight / 250.0f, 0.01f});
    }
    const float ch = settings.cellHeight;
    // Voxel tops round up to whole cells above the grid's floor; starting the grid just under
    // one cell below the lowest ground keeps that ground's surface where it is instead of up to
    // a cell higher.
    bmin.y -= ch * 0.99f;
    // Room for an agent standing on the highest ground.
    bmax.y += settings.agentHeight + ch;

    int width = 0, height = 0;
    const float boundsMin[3] = {bmin.x, bmin.y, bmin.z};
    const float boundsMax[3] = {bmax.x, bmax.y, bmax.z};
    rcCalcGridSize(boundsMin, boundsMax, cs, &width, &height);
    // Here width and height count cells along x and z; the vertical count is checked next. Both
    // checks come before the grid is allocated.
    if (width > kMaxCellsPerSide || height > kMaxCellsPerSide) {
        float needed = std::max(sideX, sideZ) / kMaxCellsPerSide;
        return fail(
            "the ground is " + format(sideX) + " x " + format(sideZ) +
                " units, which at cellSize " + format(cs) + " is " + std::to_string(width) + " x " +
                std::to_string(height) + " cells (at most " + std::to_string(kMaxCellsPerSide) +
                " a side)",
            "raise cellSize to at least " + format(needed) + " (or leave it 0 to pick one)");
    }
    // A span stores its bottom and top in a fixed number of bits, so the vertical cell count has a
    // hard limit.
    if ((bmax.y - bmin.y) / ch >= RC_SPAN_MAX_HEIGHT) {
        return fail("the ground spans " + format(bmax.y - bmin.y) +
                        " units of height, too many for cellHeight " + format(ch),
                    "raise cellHeight or split the ground into separate scenes");
    }
    // Height and radius round up and climb rounds down, so the grid never grants more than the
    // agent can do. A height of 2, climb of 0.4 and radius of 0.5 on cells 0.25 wide and 0.125
    // high become 16, 3 and 2 cells.
    const int walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / ch));
    const int walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / ch));
    const int walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cs));
    if (walkableHeight > 255) {
        return fail("agentHeight " + format(settings.agentHeight) + " is " +
                        std::to_string(walkableHeight) + " cells of cellHeight " + format(ch),
                    "raise cellHeight to at least " + format(settings.agentHeight / 250));
    }

    // Either winding is ground; the slope alone decides.
    const float minUp = std::cos(settings.agentMaxSlope * kDegToRad);
    const int triangleCount = static_cast<int>(input.triangles.size() / 3);
    std::vector<unsigned char> areas(static_cast<size_t>(triangleCount), RC_NULL_AREA);
    int walkableTriangles = 0;
    for (int t = 0; t < triangleCount; ++t) {
        Vec3 a = input.vertices[static_cast<size_t>(input.triangles[t * 3])];
        Vec3 b = input.vertices[static_cast<size_t>(input.triangles[t * 3 + 1])];
        Vec3 c = input.vertices[static_cast<size_t>(input.triangles[t * 3 + 2])];
        Vec3 n = cross(b - a, c - a);
        float len = n.length();
        // The length test comes first to avoid dividing by zero on a triangle without area. The
        // small tolerance keeps ground lying exactly at the limit.
        if (len > 1e-12f && std::fabs(n.y) / len >= minUp - 1e-6f) {
            areas[static_cast<size_t>(t)] = RC_WALKABLE_AREA;
            ++walkableTriangles;
        }
    }
    if (walkableTriangles == 0) {
        return fail("all " + std::to_string(triangleCount) + " triangles are steeper than " +
                        format(settings.agentMaxSlope) + " degrees or have no area",
                    "give flat ground or raise agentMaxSlope");
    }

    RecastContext recast;
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&recast, *solid, width, height, boundsMin, boundsMax, cs, ch)) {
        return outOfMemory("creating the voxel grid", recast);
    }
    // Recast reads vertices as packed floats, three to a vertex.
    std::vector<float> flat;
    flat.reserve(input.vertices.size() * 3);
    for (Vec3 v : input.vertices)
        flat.insert(flat.end(), {v.x, v.y, v.z});
    // Triangles that are too steep go in as well, with the null area: they cannot be walked on but
    // still fill space and limit headroom.
    if (!rcRasterizeTriangles(&recast, flat.data(), vertexCount, input.triangles.data(),
                              areas.data(), triangleCount, *solid, walkableClimb)) {
        return outOfMemory("rasterising the walkable triangles", recast);
    }
    // This filter makes low obstacles walkable when they lie within a climb of walkable ground. It
    // must run before the next two, which take away ledges and places with too little headroom and
    // have to see its result.
    rcFilterLowHangingWalkableObstacles(&recast, walkableClimb, *solid);
    rcFilterLedgeSpans(&recast, walkableHeight, walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&recast, walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> open(rcAllocCompactHeightfield());
    if (!open ||
        !rcBuildCompactHeightfield(&recast, walkableHeight, walkableClimb, *solid, *open)) {
        return outOfMemory("building the open-space grid", recast);
    }
    // The later stages read only the compact grid, so this memory can go early.
    solid.reset();

    // Cut before eroding, so the agent radius is also kept clear around every obstacle.
    for (const NavBox& box : input.obstacles) {
        cutObstacle(&recast, box, cs, settings.agentHeight, *open);
    }
    // Removes cells near each edge: a radius of 2 cells of 0.25 keeps the agent's centre 0.5 away.
    // Paths can then treat the agent as a point.
    if (walkableRadius > 0 && !rcErodeWalkableArea(&recast, walkableRadius, *open)) {
        return outOfMemory("shrinking the walkable area by the agent radius", recast);
    }
    // Islands under a square unit are noise; regions under sixteen merge into their neighbours.
    const int minRegionArea = std::max(1, static_cast<int>(1.0f / (cs * cs)));
    const int mergeRegionArea = std::max(1, static_cast<int>(16.0f / (cs * cs)));
    if (width * height <= kWatershedCells) {
        // Watershed regions give the best-shaped polygons.
        if (!rcBuildDistanceField(&recast, *open)) {
            return outOfMemory("measuring distances to the walkable edges", recast);
        }
        if (!rcBuildRegions(&recast, *open, 0, minRegionArea, mergeRegionArea)) {
            return fail("splitting the walkable area into regions failed",
                        "simplify the ground or raise cellSize", &recast);
        }
    } else if (!rcBuildRegionsMonotone(&recast, *open, 0, minRegionArea, mergeRegionArea)) {
        // Large grounds: sweeping regions builds in about half the time, with longer polygons.
        return fail("splitting the walkable area into regions failed",
                    "simplify the ground or raise cellSize", &recast);
    }
    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    // Twelve units expressed in cells, 48 at a cell size of 0.25. Longer border edges are split;
    // the 1.3 lets a simplified outline stray that many cells from the traced one.
    const int maxEdgeLength = static_cast<int>(12.0f / cs);
    if (!contours || !rcBuildContours(&recast, *open, 1.3f, maxEdgeLength, *contours)) {
        return fail("tracing the outlines of the walkable regions failed",
                    "simplify the ground or raise cellSize", &recast);
    }
    RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&recast, *contours, kVertsPerPolygon, *polys)) {
        return fail("turning the outlines into polygons failed",
                    "simplify the ground or raise cellSize", &recast);
    }
    if (polys->npolys == 0) {
        return fail("no walkable area is left after cutting " +
                        std::to_string(input.obstacles.size()) +
                        " obstacles and shrinking by agentRadius " + format(settings.agentRadius),
                    "make the ground wider than twice the agent radius, or move the obstacles "
                    "off it");
    }
    // Polygons hold 16-bit vertex indices and 0xffff marks an empty slot. Detour would refuse such
    // a mesh too, but without saying why.
    if (polys->nverts >= 0xffff) {
        return fail(
            "the mesh has " + std::to_string(polys->nverts) + " vertices, more than one tile holds",
            "raise cellSize");
    }
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    // Samples the ground every six cells and adds detail where a polygon is more than one cell
    // height off: at 0.25 by 0.125, every 1.5 units and within 0.125.
    if (!detail || !rcBuildPolyMeshDetail(&recast, *polys, *open, cs * 6.0f, ch, *detail)) {
        return fail("fitting the polygons to the ground's height failed",
                    "simplify the ground or raise cellSize", &recast);
    }
    // Detour's default filter passes a polygon only if it shares a flag with the filter, so one
    // left at 0 could not be found or crossed.
    for (int i = 0; i < polys->npolys; ++i) {
        polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kNavWalkableFlag : 0;
    }

    // Starts zeroed, so there are no off-mesh links and the tile sits at grid position 0, 0. The
    // arrays still belong to `polys` and `detail`; dtCreateNavMeshData copies them, so both may be
    // freed on return.
    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // World units here, unlike the cell counts given to Recast.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cs;
    params.ch = ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        return fail("packing " + std::to_string(polys->npolys) + " polygons into a Detour tile",
                    "raise cellSize to make fewer polygons");
    }
    // Ownership of `data` passes on here, even if Detour refuses it. The bounds are those of
    // Recast's grid, so they include the vertical padding added above.
    return adoptDetourData(
        data, dataSize, settings, {polys->bmin[0], polys->bmin[1], polys->bmin[2]},
        {polys->bmax[0], polys->bmax[1], polys->bmax[2]}, polys->npolys, polys->nverts);
}

}  // namespace platform
