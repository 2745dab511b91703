/*
 * Each frame finds the seed point by tag and moves this object one speed-limited step towards it.
 * While PreMan is set, the frame also starts the delayed wipe, and the end of that routine
 * disables the component.
 */
#include "campaign/player_position.h"

#include "campaign/prefab_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

REALM_DESCRIBE(PlayerPosition) {
    type.field("Speed", &PlayerPosition::Speed)
        .field("PreMan", &PlayerPosition::PreMan)
        .field("script", &PlayerPosition::script);
    type.routine("DeleteVillage1", &PlayerPosition::DeleteVillage1);
}

void PlayerPosition::onFrame() {
    platform::Object* seed = engine().findWithTag("PlayerSeeder");
    if (!seed) {
        // Disabling the component here makes a missing seed point one logged error instead of one
        // per frame.
        setEnabled(false);
        platform::log::error("Could not find the main player. Ensure it has the player tag set.");
        return;
    }
    // Scaling by frame time keeps the speed independent of the frame rate: 10 units a second over
    // a 0.02 s frame gives a step of 0.2.
    float step = Speed * engine().clock().frameTime();
    transform().setPosition(
        platform::moveTowards(transform().position(), seed->transform().position(), step));
    if (PreMan)
        startRoutine(DeleteVillage1(), "DeleteVillage1");
}

platform::Routine PlayerPosition::DeleteVillage1() {
    co_await platform::wait(kWipeDelay);
    // The reference is resolved after the wait, because the manager may have gone in the meantime.
    if (PrefabManager* manager = PreMan.get())
        manager->DeleteVillage1();
    setEnabled(false);
}
