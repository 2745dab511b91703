/*
 * Moves its object straight toward the last destination on each physics step, keeping its height,
 * until it is within `stopping`.
 */
#include "battle/map_walker.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace battle {

REALM_DESCRIBE(MapWalker) {
    type.field("speed", &MapWalker::walkSpeed)
        .field("stoppingDistance", &MapWalker::stopping)
        .field("walking", &MapWalker::on);
}

void MapWalker::moveTo(platform::Vec3 to) {
    destination = to;
    hasDestination = true;
}

void MapWalker::onPhysicsStep() {
    if (!on || !hasDestination)
        return;
    platform::Vec3 position = transform().position();
    platform::Vec3 flat{destination.x - position.x, 0, destination.z - position.z};
    float distance = flat.length();
    // The small bound keeps the division below away from zero when `stopping` is 0.
    if (distance <= stopping || distance < 1e-4f)
        return;
    // Capped so that no step overshoots: at distance 2 with `stopping` 1.6, at most 0.4 is walked.
    float step = std::min(walkSpeed * engine().clock().deltaTime(), distance - stopping);
    transform().setPosition(position + flat * (step / distance));
    transform().setRotation(platform::Quat::lookRotation(flat));
}

}  // namespace battle
