/*
 * Answers each switching on of its object by placing one army at the object's position and
 * rotation.
 */
#include "enemies/invasion_force.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

REALM_DESCRIBE(InvasionForce) {
    type.field("Army", &InvasionForce::Army);
}

void InvasionForce::onEnabled() {
    if (Army.name.empty()) {
        platform::log::warning("invasion: \"" + object().path() +
                               "\" has no Army template; set one so the invasion shows a force");
        return;
    }
    // No handle to the new force is kept, so switching on again adds another one.
    if (engine().instantiate(Army, transform().position(), transform().rotation()))
        platform::log::info("invasion: \"" + Army.name + "\" marches onto the map at \"" +
                            object().path() + "\"");
}
