#include "platform/physics/pair_filter.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "platform/physics/collider_record.h"

namespace platform {

bool pairNeedsTesting(const btCollisionObject* a, const btCollisionObject* b) {
    const ColliderRecord* first = recordOf(a);
    const ColliderRecord* second = recordOf(b);
    if (!first || !second || first == second) {
        return false;
    }
    return first->trigger || second->trigger || first->dynamic() || second->dynamic();
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    return pairNeedsTesting(static_cast<const btCollisionObject*>(a->m_clientObject),
                            static_cast<const btCollisionObject*>(b->m_clientObject));
}

bool PairDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    return pairNeedsTesting(a, b);
}

void PairDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairs,
                                               const btDispatcherInfo& info,
                                               btDispatcher* dispatcher) {
    for (int i = 0; i < getNumManifolds(); ++i) {
        btPersistentManifold* manifold = getManifoldByIndexInternal(i);
        const ColliderRecord* a = recordOf(manifold->getBody0());
        const ColliderRecord* b = recordOf(manifold->getBody1());
        if ((a && a->trigger) || (b && b->trigger)) {
            manifold->clearManifold();
        }
    }
    btCollisionDispatcher::dispatchAllCollisionPairs(pairs, info, dispatcher);
}

}  // namespace platform
