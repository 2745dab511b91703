/*
 * Hands its object to the engine's reuse pool at start, with `lifetime` as the delay.
 */
#include "battle/delete_particles.h"

#include "platform/core/engine.h"

namespace battle {

REALM_DESCRIBE(DeleteParticles) {
    type.field("lifetime", &DeleteParticles::lifetime);
}

void DeleteParticles::onStart() {
    ReusePool::of(engine()).giveBack(object(), lifetime);
}

}  // namespace battle
