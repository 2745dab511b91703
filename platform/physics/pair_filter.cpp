#include "platform/physics/pair_filter.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "platform/physics/collider_record.h"

namespace platform {

bool pairNeedsTesting(const btCollisionObject* a, const btCollisionObject* b) {
    const ColliderRecord* first = recordOf(a);
    const ColliderRecord* second = recordOf(b);
    // An object without a record is never tested, and neither is a collider against itself.
    if (!first || !second || first == second) {
        return false;
    }
    return first->trigger || second->trigger || first->dynamic() || second->dynamic();
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    return pairNeedsTesting(static_cast<const btCollisionObject*>(a->m_clientObject),
                            static_cast<const btCollisionObject*>(b->m_clientObject));
}

namespace {

bool triggerPair(const ColliderRecord* a, const ColliderRecord* b) {
    return (a && a->trigger) || (b && b->trigger);
}

bool eitherMoved(const ColliderRecord* a, const ColliderRecord* b) {
    return (a && a->mayHaveMoved()) || (b && b->mayHaveMoved());
}

// The pass after the solver: only bodies it moved can have changed a trigger pair since the
// step's own pass, which already tested the pairs of colliders moved by code.
bool needsAgain(const ColliderRecord* a, const ColliderRecord* b, bool triggersOnly) {
    if (triggersOnly)
        return (a && a->dynamic()) || (b && b->dynamic());
    return eitherMoved(a, b);
}

}  // namespace

bool PairDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    if (!pairNeedsTesting(a, b)) {
        return false;
    }
    const ColliderRecord* first = recordOf(a);
    const ColliderRecord* second = recordOf(b);
    if (triggerPair(first, second)) {
        return needsAgain(first, second, triggersOnly);
    }
    return !triggersOnly;
}

void PairDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairs,
                                               const btDispatcherInfo& info,
                                               btDispatcher* dispatcher) {
    for (int i = 0; i < getNumManifolds(); ++i) {
        btPersistentManifold* manifold = getManifoldByIndexInternal(i);
        const ColliderRecord* a = recordOf(manifold->getBody0());
        const ColliderRecord* b = recordOf(manifold->getBody1());
        if (triggerPair(a, b) && needsAgain(a, b, triggersOnly)) {
            manifold->clearManifold();
        }
    }
    btCollisionDispatcher::dispatchAllCollisionPairs(pairs, info, dispatcher);
}

}  // namespace platform
