#pragma once

#include <vector>

#include "platform/physics/physics_types.h"

namespace platform {

// One overlapping pair seen in a step, with its colliders' user values at that time.
struct TriggerPair {
    ColliderId first = kNoCollider;  // the smaller id
    ColliderId second = kNoCollider;
    std::uint64_t firstUser = 0;
    std::uint64_t secondUser = 0;
};

// Turns each step's set of overlapping trigger pairs into enter / stay / leave events by
// comparing it with the previous step's set. Events come sorted by (first, second), one per pair.
class TriggerTracker {
public:
    // `current` may arrive in any order and with repeats; it is sorted and made unique here.
    void update(std::vector<TriggerPair> current);

    const std::vector<TriggerEvent>& events() const { return events_; }
    // The pairs overlapping after the last update, sorted.
    const std::vector<TriggerPair>& pairs() const { return pairs_; }
    // Drops every pair with `collider` and returns their Leave events, so a collider that is
    // going away can end its pairs at once instead of at the next update.
    std::vector<TriggerEvent> forget(ColliderId collider);
    void clear();

private:
    std::vector<TriggerPair> pairs_;
    std::vector<TriggerEvent> events_;
};

}  // namespace platform
