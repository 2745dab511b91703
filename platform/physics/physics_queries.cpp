/*
 * Runs ray and capsule queries on a Bullet world and returns the hits as plain structures. Each
 * query first turns away unusable input, then hands the world a callback that filters colliders by
 * their record and gathers what Bullet reports. Bullet measures a hit as a fraction from 0 at the
 * start to 1 at the end; the ray queries turn that into a distance, while the sweep returns the
 * fraction itself.
 */
#include "platform/physics/physics_queries.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider_record.h"

namespace platform {
namespace {

bool layerAccepted(const ColliderRecord& record, std::uint32_t mask) {
    // The mask has one bit for each layer: a mask of 5 (binary 101) accepts layers 0 and 2 and
    // refuses layer 1.
    return (mask & layerBit(record.layer)) != 0;
}

bool rayAccepts(const btBroadphaseProxy* proxy, const Ray& ray) {
    auto* record = recordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    // Refusing objects without a record here is what lets the code that handles hits use the
    // record unchecked.
    return record && layerAccepted(*record, ray.layerMask) && (ray.hitTriggers || !record->trigger);
}

struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
    const Ray& ray;
    ClosestRay(const btVector3& from, const btVector3& to, const Ray& r)
        : ClosestRayResultCallback(from, to), ray(r) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return rayAccepts(proxy, ray); }
};

// Gathers one hit for each collider along the ray, in the order Bullet finds them; raycastEvery
// sorts them afterwards.
struct EveryRay : btCollisionWorld::RayResultCallback {
    const Ray& ray;
    btVector3 from, to;
    std::vector<RaycastHit> hits;
    EveryRay(const btVector3& f, const btVector3& t, const Ray& r) : ray(r), from(f), to(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return rayAccepts(proxy, ray); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorld) override {
        const ColliderRecord* record = recordOf(result.m_collisionObject);
        // Bullet may give the normal in the object's own frame, and then the object's rotation has
        // to be applied to bring it into the world.
        btVector3 normal = normalInWorld
                               ? result.m_hitNormalLocal
                               : result.m_collisionObject->getWorldTransform().getBasis() *
                                     result.m_hitNormalLocal;
        // The ray ends at maxDistance, so the fraction scales directly: 0.25 of a 100 unit ray is
        // a hit at 25.
        float distance = result.m_hitFraction * ray.maxDistance;
        RaycastHit hit{bullet::fromBt(from.lerp(to, result.m_hitFraction)),
                       bullet::fromBt(normal.normalized()), distance, record->id,
                       record->userValue};
        // A mesh reports every triangle crossed; keep each collider's nearest.
        auto same = std::find_if(hits.begin(), hits.end(),
                                 [&](const RaycastHit& h) { return h.collider == hit.collider; });
        if (same == hits.end()) {
            hits.push_back(hit);
        } else if (hit.distance < same->distance) {
            *same = hit;
        }
        // Keep the whole ray: returning the fraction would cut it short.
        return m_closestHitFraction;
    }
};

bool rayUsable(const Ray& ray) {
    // The squared limit means a direction longer than 0.000001, enough to normalise. A NaN
    // direction fails the comparison, and an infinite distance is refused because the ray needs a
    // finite end point.
    return ray.direction.lengthSquared() > 1e-12f && std::isfinite(ray.maxDistance) &&
           ray.maxDistance > 0;
}

struct ClosestSweep : btCollisionWorld::ClosestConvexResultCallback {
    const CapsuleSweep& sweep;
    btVector3 direction;
    // The two ends must differ, or there is no direction to normalise; sweepCapsuleClosest checks
    // that before it builds this.
    ClosestSweep(const btVector3& from, const btVector3& to, const CapsuleSweep& s)
        : ClosestConvexResultCallback(from, to), sweep(s), direction((to - from).normalized()) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* record = recordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        // The swept capsule may stand in the world as a collider itself, so without the `ignore`
        // test it would run into its own body at the start.
        return record && record->id != sweep.ignore && !record->trigger &&
               layerAccepted(*record, sweep.layerMask);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorld) override {
        btVector3 normal = normalInWorld
                               ? result.m_hitNormalLocal
                               : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                     result.m_hitNormalLocal;
        // The dot product is -1 for a head-on hit, 0 for motion along the surface and positive
        // when leaving it. Moving down onto a floor gives -1 and is kept; sliding across the same
        // floor gives 0 and is skipped. Returning the current closest fraction leaves the sweep
        // open for hits farther on.
        if (normal.dot(direction) > -1e-3f) {
            return m_closestHitFraction;
        }
        // The base class stores the hit and shortens the sweep to it, so later reports can only be
        // nearer.
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorld);
    }
};

}  // namespace

std::optional<RaycastHit> raycastClosest(const btCollisionWorld& world, const Ray& ray) {
    if (!rayUsable(ray)) {
        return std::nullopt;
    }
    btVector3 from = bullet::toBt(ray.origin);
    // The direction may have any length; normalising it makes maxDistance a true distance in the
    // world.
    btVector3 to = bullet::toBt(ray.origin + ray.direction.normalized() * ray.maxDistance);
    ClosestRay callback(from, to, ray);
    world.rayTest(from, to, callback);
    if (!callback.hasHit()) {
        return std::nullopt;
    }
    const ColliderRecord* record = recordOf(callback.m_collisionObject);
    return RaycastHit{bullet::fromBt(callback.m_hitPointWorld),
                      bullet::fromBt(callback.m_hitNormalWorld.normalized()),
                      callback.m_closestHitFraction * ray.maxDistance, record->id,
                      record->userValue};
}

std::vector<RaycastHit> raycastEvery(const btCollisionWorld& world, const Ray& ray) {
    if (!rayUsable(ray)) {
        return {};
    }
    btVector3 from = bullet::toBt(ray.origin);
    btVector3 to = bullet::toBt(ray.origin + ray.direction.normalized() * ray.maxDistance);
    EveryRay callback(from, to, ray);
    world.rayTest(from, to, callback);
    std::sort(
        callback.hits.begin(), callback.hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
            // Equal distances fall back to the id, so the order does not depend on how Bullet
            // walked its tree.
            return a.distance != b.distance ? a.distance < b.distance : a.collider < b.collider;
        });
    return std::move(callback.hits);
}

std::optional<SweepHit> sweepCapsuleClosest(const btCollisionWorld& world,
                                            const CapsuleSweep& sweep) {
    // Written as a negation so that a NaN radius is refused along with zero and negative ones.
    if ((sweep.to - sweep.from).lengthSquared() < 1e-14f || !(sweep.radius > 0)) {
        return std::nullopt;
    }
    // The height counts both caps, as in a capsule collider: height 1.8 with radius 0.4 leaves a
    // cylinder of 1.0.
    btCapsuleShape capsule(sweep.radius, std::max(0.0f, sweep.height - 2 * sweep.radius));
    // Both ends have the same rotation, so the capsule is shifted and never turned on its way.
    btTransform from = bullet::transform(sweep.from, Quat{});
    btTransform to = bullet::transform(sweep.to, Quat{});
    ClosestSweep callback(from.getOrigin(), to.getOrigin(), sweep);
    world.convexSweepTest(&capsule, from, to, callback);
    if (!callback.hasHit()) {
        return std::nullopt;
    }
    return SweepHit{callback.m_closestHitFraction, bullet::fromBt(callback.m_hitPointWorld),
                    bullet::fromBt(callback.m_hitNormalWorld.normalized()),
                    recordOf(callback.m_hitCollisionObject)->id};
}

}  // namespace platform
