#pragma once

#include <vector>

#include "platform/physics/trigger_tracker.h"

class btDispatcher;

namespace platform {

// The pairs with at least one trigger whose shapes overlap after the last collision pass, read
// from the contact manifolds Bullet's narrowphase left behind (so exactly the pairs Bullet itself
// found touching). Order follows Bullet's; the tracker sorts.
std::vector<TriggerPair> collectTriggerOverlaps(btDispatcher& dispatcher);

}  // namespace platform
