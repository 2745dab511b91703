#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "platform/core/math.h"

// Plain values shared by the physics world, its queries and the character motor. Nothing here
// knows about Bullet, so game-facing code can include it freely.
namespace platform {

// A collider's handle in a PhysicsWorld; 0 is never a collider. Ids are handed out in rising
// order and never reused by the same world, so sorting by id is a stable, deterministic order.
using ColliderId = std::uint32_t;
constexpr ColliderId kNoCollider = 0;

constexpr int kLayerCount = 32;
constexpr std::uint32_t kAllLayers = 0xffffffffu;
constexpr std::uint32_t layerBit(int layer) {
    return 1u << static_cast<unsigned>(layer);
}

// Shapes are described in the collider's local space, before its pose's scale.
struct BoxShape {
    Vec3 size{1, 1, 1};
    Vec3 centre;
    friend bool operator==(const BoxShape&, const BoxShape&) = default;
};

// Upright (along local Y); `height` is the whole height including both caps, so a capsule is
// never shorter than a sphere of its radius.
struct CapsuleShape {
    float radius = 0.5f;
    float height = 2.0f;
    Vec3 centre;
    friend bool operator==(const CapsuleShape&, const CapsuleShape&) = default;
};

struct SphereShape {
    float radius = 0.5f;
    Vec3 centre;
    friend bool operator==(const SphereShape&, const SphereShape&) = default;
};

// Static ground made of triangles: every three indices name one triangle's corners.
struct MeshShape {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;
    friend bool operator==(const MeshShape&, const MeshShape&) = default;
};

using ColliderShape = std::variant<BoxShape, CapsuleShape, SphereShape, MeshShape>;

struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};
};

struct ColliderDesc {
    ColliderShape shape;
    Pose pose;
    int layer = 0;
    bool trigger = false;
    bool enabled = true;
    // Owner's own value (e.g. which component this collider belongs to); the world only
    // carries it into events and hits.
    std::uint64_t userValue = 0;
};

struct BodyDesc {
    float mass = 1.0f;
    Vec3 velocity;
    bool kinematic = false;
    bool useGravity = true;
};

struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};
    float maxDistance = 10000.0f;
    std::uint32_t layerMask = kAllLayers;
    bool hitTriggers = false;
};

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    ColliderId collider = kNoCollider;
    std::uint64_t userValue = 0;
};

// A capsule swept without turning from one centre to another.
struct CapsuleSweep {
    float radius = 0.5f;
    float height = 2.0f;
    Vec3 from;
    Vec3 to;
    std::uint32_t layerMask = kAllLayers;
    ColliderId ignore = kNoCollider;
};

struct SweepHit {
    // How far along the sweep the shape first touches, 0..1.
    float fraction = 1;
    Vec3 point;
    Vec3 normal;
    ColliderId collider = kNoCollider;
};

enum class TriggerPhase { Enter, Stay, Leave };

// One overlapping pair involving a trigger; `first` < `second`. Users are those at the time of
// the step that reported them (for a leave, the last step the pair overlapped).
struct TriggerEvent {
    TriggerPhase phase = TriggerPhase::Enter;
    ColliderId first = kNoCollider;
    ColliderId second = kNoCollider;
    std::uint64_t firstUser = 0;
    std::uint64_t secondUser = 0;
};

// What a character move touched, or-ed together.
enum CollisionFlag : int {
    kCollidedNone = 0,
    kCollidedSides = 1,
    kCollidedAbove = 2,
    kCollidedBelow = 4,
};

}  // namespace platform
