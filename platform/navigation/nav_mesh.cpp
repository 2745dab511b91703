/*
 * Owns a Detour navigation mesh with its query and filter, and answers nearest-point and path
 * questions on it. adoptDetourData() builds the object from finished tile data and returns null
 * after logging if a step fails. findPath() first snaps both ends through nearestPoint(), which
 * tries ever larger boxes with nearestPointWithin(). Each lookup goes through the one filter, so
 * they agree on which polygons count.
 */
#include "platform/navigation/nav_mesh.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <string>
#include <type_traits>

#include "platform/core/log.h"

namespace platform {

// Detour's reference type grows to 64 bits when built with DT_POLYREF64; this stops the build
// instead of letting references be cut short.
static_assert(std::is_same_v<NavPolyRef, dtPolyRef>, "NavPolyRef must match Detour's dtPolyRef");

namespace {
// Enough search nodes for a path across a battle ground with many obstacles.
constexpr int kQueryNodes = 4096;
constexpr int kMaxPathPolygons = 1024;
}  // namespace

// Takes ownership of `data` on each path out, so the caller must not free it, and it must come
// from Detour's allocator because dtFree releases it.
std::unique_ptr<NavMesh> adoptDetourData(unsigned char* data, int size,
                                         const NavMeshSettings& settings, Vec3 bmin, Vec3 bmax,
                                         int polygons, int vertices) {
    std::unique_ptr<NavMesh> nav(new NavMesh());
    nav->mesh_ = dtAllocNavMesh();
    if (!nav->mesh_) {
        dtFree(data);
        log::error("navigation: out of memory allocating the Detour mesh; free memory and reload");
        return nullptr;
    }
    // DT_TILE_FREE_DATA hands the buffer to the mesh, which frees it when destroyed. The later
    // failure return therefore leaves `data` alone and lets the NavMesh destructor release
    // everything.
    dtStatus status = nav->mesh_->init(data, size, DT_TILE_FREE_DATA);
    if (dtStatusFailed(status)) {
        dtFree(data);  // the mesh only owns the data once init succeeded
        log::error("navigation: Detour refused the built tile (status " +
                   std::to_string(status & DT_STATUS_DETAIL_MASK) +
                   "); the ground has too many polygons for one tile: raise cellSize");
        return nullptr;
    }
    nav->query_ = dtAllocNavMeshQuery();
    if (!nav->query_ || dtStatusFailed(nav->query_->init(nav->mesh_, kQueryNodes))) {
        log::error(
            "navigation: could not set up the path query (out of memory); free memory "
            "and reload");
        return nullptr;
    }
    nav->filter_ = std::make_unique<dtQueryFilter>();
    nav->filter_->setIncludeFlags(kNavWalkableFlag);
    nav->settings_ = settings;
    nav->boundsMin_ = bmin;
    nav->boundsMax_ = bmax;
    nav->polygonCount_ = polygons;
    nav->vertexCount_ = vertices;
    return nav;
}

NavMesh::~NavMesh() {
    // The query refers to the mesh, so it goes first. Both calls accept null, which matters for a
    // half-built object.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

NavPoint NavMesh::nearestPointWithin(Vec3 position, Vec3 halfExtents) const {
    const float center[3] = {position.x, position.y, position.z};
    const float extents[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    dtPolyRef ref = 0;
    float point[3] = {position.x, position.y, position.z};
    // Detour reports success even when the box holds no matching polygon, so the reference is
    // checked as well. Polygon 0 is what callers see as not found.
    if (dtStatusFailed(query_->findNearestPoly(center, extents, filter_.get(), &ref, point)) ||
        ref == 0) {
        return {position, 0};
    }
    return {{point[0], point[1], point[2]}, ref};
}

NavPoint NavMesh::nearestPoint(Vec3 position) const {
    // Small boxes first: they touch few polygons and pick the nearest by height near the ground.
    Vec3 extents{settings_.agentRadius * 2, settings_.agentHeight, settings_.agentRadius * 2};
    Vec3 size = boundsMax_ - boundsMin_;
    // The box must reach the mesh from wherever the point is, including far outside it.
    Vec3 outside{std::max({boundsMin_.x - position.x, position.x - boundsMax_.x, 0.0f}),
                 std::max({boundsMin_.y - position.y, position.y - boundsMax_.y, 0.0f}),
                 std::max({boundsMin_.z - position.z, position.z - boundsMax_.z, 0.0f})};
    // Used as half extents, so a box this size spans the whole mesh. For bounds 0 to 100 in x and
    // a point at 130, that is 100 + 30 + 1 = 131.
    Vec3 needed = size + outside + Vec3{1, 1, 1};
    for (;;) {
        NavPoint found = nearestPointWithin(position, extents);
        if (found.found())
            return found;
        if (extents.x >= needed.x && extents.y >= needed.y && extents.z >= needed.z)
            return found;
        // With an agent radius of 0.5 the x half extent goes 1, 4, 16, 64 and is then capped at
        // the needed size, the last box tried.
        extents = Vec3{std::min(extents.x * 4, needed.x), std::min(extents.y * 4, needed.y),
                       std::min(extents.z * 4, needed.z)};
    }
}

std::vector<Vec3> NavMesh::findPath(Vec3 from, Vec3 to) const {
    NavPoint start = nearestPoint(from);
    NavPoint end = nearestPoint(to);
    if (!start.found() || !end.found())
        return {};
    const float startPos[3] = {start.position.x, start.position.y, start.position.z};
    float endPos[3] = {end.position.x, end.position.y, end.position.z};
    std::vector<dtPolyRef> polys(kMaxPathPolygons);
    int polyCount = 0;
    dtStatus status = query_->findPath(start.polygon, end.polygon, startPos, endPos, filter_.get(),
                                       polys.data(), &polyCount, kMaxPathPolygons);
    if (dtStatusFailed(status) || polyCount == 0)
        return {};
    // Besides a blocked way, this happens when the route needs more than kMaxPathPolygons
    // polygons: Detour then returns the part that fits and still reports success.
    if (polys[polyCount - 1] != end.polygon) {
        // Partial path: head for the closest point of the last polygon it reached.
        query_->closestPointOnPoly(polys[polyCount - 1], endPos, endPos, nullptr);
    }
    std::vector<float> corners(kMaxPathPolygons * 3);
    int cornerCount = 0;
    // Pulls the polygon corridor tight into corner points. The first is the snapped start, not
    // `from`, and the last is endPos, possibly moved above.
    status = query_->findStraightPath(startPos, endPos, polys.data(), polyCount, corners.data(),
                                      nullptr, nullptr, &cornerCount, kMaxPathPolygons);
    if (dtStatusFailed(status))
        return {};
    std::vector<Vec3> path;
    path.reserve(cornerCount);
    for (int i = 0; i < cornerCount; ++i) {
        path.push_back({corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]});
    }
    return path;
}

}  // namespace platform
