/*
 * Builds collider descriptions so that a test spells out only the values it cares about. box(),
 * sphere() and groundGrid() just return values and need no world, while addGround() adds its mesh
 * to the given world and returns the new id.
 */
#pragma once

#include "platform/physics/physics_world.h"

// Small builders shared by the physics tests.
namespace physics_scene {

using namespace platform;

inline ColliderDesc box(Vec3 position, Vec3 size, int layer = 0, bool trigger = false,
                        std::uint64_t user = 0) {
    ColliderDesc desc;
    desc.shape = BoxShape{size, {}};
    desc.pose.position = position;
    desc.layer = layer;
    desc.trigger = trigger;
    desc.userValue = user;
    return desc;
}

inline ColliderDesc sphere(Vec3 position, float radius, std::uint64_t user = 0) {
    ColliderDesc desc;
    desc.shape = SphereShape{radius, {}};
    desc.pose.position = position;
    desc.userValue = user;
    return desc;
}

// A flat square of `cells` x `cells` quads, `size` across, centred on the origin at height y.
inline MeshShape groundGrid(float size, int cells, float y = 0) {
    // cells must be at least 1, since the size is divided by it.
    MeshShape mesh;
    float cell = size / static_cast<float>(cells);
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            mesh.vertices.push_back({-size / 2 + x * cell, y, -size / 2 + z * cell});
        }
    }
    // Vertices were pushed row by row along x, and a row holds one more vertex than quads: with 4
    // cells, at(1, 2) is 2 * 5 + 1 = 11.
    auto at = [&](int x, int z) { return static_cast<std::uint32_t>(z * (cells + 1) + x); };
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            // Both triangles are wound so that their normals point up; keep this order when
            // changing them.
            mesh.indices.insert(mesh.indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z)});
            mesh.indices.insert(mesh.indices.end(), {at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
        }
    }
    return mesh;
}

inline ColliderId addGround(PhysicsWorld& world, float size = 40, int cells = 4, int layer = 0) {
    ColliderDesc desc;
    desc.shape = groundGrid(size, cells);
    desc.layer = layer;
    return world.addCollider(desc);
}

}  // namespace physics_scene
