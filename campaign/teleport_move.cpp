/*
 * Looks up its target by tag every frame, so it follows a moving or replaced seed point, and
 * scales each step by frame time.
 */
#include "campaign/teleport_move.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

REALM_DESCRIBE(TeleportMove) {
    type.field("Speed", &TeleportMove::Speed);
}

void TeleportMove::onFrame() {
    platform::Object* target = engine().findWithTag("PlayerSeeder");
    // The component stays enabled here, so movement resumes once a tagged object exists; until
    // then the error is logged every frame.
    if (!target) {
        platform::log::error("Could not find the main player. Ensure it has the player tag set.");
        return;
    }
    transform().setPosition(platform::moveTowards(transform().position(),
                                                  target->transform().position(),
                                                  Speed * engine().clock().frameTime()));
}
