#pragma once

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

// Internal to platform/physics: which pairs of colliders Bullet examines at all. Only a pair
// with a trigger in it (for trigger events) or a dynamic body in it (for contacts) is worth a
// narrowphase; colliders moved by code and ground never need testing against each other.
namespace platform {

bool pairNeedsTesting(const btCollisionObject* a, const btCollisionObject* b);

struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

// Bullet's dispatcher skips pairs where neither object is awake or both are static; ours lets
// every filtered pair through so a trigger notices a still collider too. It empties the
// manifolds of trigger pairs before testing them again: Bullet keeps old contact points while
// they seem plausible, and a point kept from when a collider entered a volume survives the whole
// way through it, so a stale point would delay the leave. A trigger pair where neither side
// moved is not tested again at all (a volume lying in the ground would cost every step).
class PairDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    // While set, only trigger pairs are tested: the pass after the bodies moved serves trigger
    // events alone, and contacts are found afresh at the start of the next step anyway.
    bool triggersOnly = false;

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
    void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override;
};

}  // namespace platform
