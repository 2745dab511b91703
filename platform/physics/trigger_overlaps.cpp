#include "platform/physics/trigger_overlaps.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "platform/physics/collider_record.h"

namespace platform {
namespace {

bool touching(const btPersistentManifold& manifold) {
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        // Bullet keeps points a little apart too (within its breaking threshold); only a
        // point at or below zero distance is an overlap.
        if (manifold.getContactPoint(i).getDistance() <= 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<TriggerPair> collectTriggerOverlaps(btDispatcher& dispatcher) {
    std::vector<TriggerPair> pairs;
    int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const ColliderRecord* a = recordOf(manifold->getBody0());
        const ColliderRecord* b = recordOf(manifold->getBody1());
        if (!a || !b || !(a->trigger || b->trigger) || !touching(*manifold)) {
            continue;
        }
        pairs.push_back({a->id, b->id, a->userValue, b->userValue});
    }
    return pairs;
}

}  // namespace platform
