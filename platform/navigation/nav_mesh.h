#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace platform {

// The agent the mesh is cut for and the resolution of the voxel grid it is built from.
struct NavMeshSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;   // highest step an agent walks up
    float agentMaxSlope = 45.0f;  // degrees; steeper ground is not walkable
    // Horizontal voxel size; 0 picks half the agent radius, coarsened so the larger side of the
    // ground stays within kMaxGridCells cells (a 200 x 200 ground builds at 0.25).
    float cellSize = 0.0f;
    // Vertical voxel size; 0 picks half the cell size, at most a third of agentMaxClimb.
    float cellHeight = 0.0f;

    static constexpr int kMaxGridCells = 1000;
};

// A polygon reference on the mesh; 0 means none.
using NavPolyRef = std::uint32_t;

struct NavPoint {
    Vec3 position;
    NavPolyRef polygon = 0;
    bool found() const { return polygon != 0; }
};

// A built Detour navigation mesh (one tile) and the queries the game asks of it.
class NavMesh {
public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    int polygonCount() const { return polygonCount_; }
    int vertexCount() const { return vertexCount_; }
    // The settings the mesh was built with, with the automatic cell sizes resolved.
    const NavMeshSettings& settings() const { return settings_; }
    Vec3 boundsMin() const { return boundsMin_; }
    Vec3 boundsMax() const { return boundsMax_; }

    // The point of the mesh nearest to `position`. The search starts at the agent's size and
    // widens until it covers the whole mesh, so any point finds one unless the mesh is empty.
    NavPoint nearestPoint(Vec3 position) const;
    // Only looks within `halfExtents` of `position`; polygon 0 when nothing is there.
    NavPoint nearestPointWithin(Vec3 position, Vec3 halfExtents) const;

    // The corners of the shortest walkable path, both ends included (snapped onto the mesh).
    // Empty when no path exists; ends at the reachable point nearest `to` when `to` cannot be
    // reached.
    std::vector<Vec3> findPath(Vec3 from, Vec3 to) const;

    dtNavMesh* detourMesh() const { return mesh_; }
    const dtQueryFilter& filter() const { return *filter_; }

private:
    friend std::unique_ptr<NavMesh> adoptDetourData(unsigned char* data, int size,
                                                    const NavMeshSettings& settings, Vec3 bmin,
                                                    Vec3 bmax, int polygons, int vertices);
    NavMesh() = default;

    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    std::unique_ptr<dtQueryFilter> filter_;
    NavMeshSettings settings_;
    Vec3 boundsMin_, boundsMax_;
    int polygonCount_ = 0;
    int vertexCount_ = 0;
};

// Takes ownership of tile data made by dtCreateNavMeshData; null (and the data freed) when
// Detour refuses it. Used by the builder.
std::unique_ptr<NavMesh> adoptDetourData(unsigned char* data, int size,
                                         const NavMeshSettings& settings, Vec3 bmin, Vec3 bmax,
                                         int polygons, int vertices);

// Poly flag every walkable polygon carries, so the default query filter accepts it.
constexpr unsigned short kNavWalkableFlag = 1;

}  // namespace platform
