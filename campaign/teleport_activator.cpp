/*
 * The hero's contact only opens the panel. Teleport starts the Broken routine and returns at once;
 * the portal is created and the panel closed when that routine resumes after its wait.
 */
#include "campaign/teleport_activator.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

REALM_DESCRIBE(TeleportActivator) {
    type.field("GuiTeleport", &TeleportActivator::GuiTeleport)
        .field("TeleportSeeder", &TeleportActivator::TeleportSeeder);
    type.operation("Teleport", &TeleportActivator::Teleport);
    type.routine("Broken", &TeleportActivator::Broken);
}

void TeleportActivator::onTriggerEnter(const platform::Collision& other) {
    if (other.tag() == "Player")
        platform::setActive(GuiTeleport, true);
}

void TeleportActivator::Teleport() {
    startRoutine(Broken(), "Broken");
}

platform::Routine TeleportActivator::Broken() {
    co_await platform::wait(kRepairTime);
    // The gate's position is read after the wait, so the portal appears where the gate is by then.
    // A failed creation is logged and the panel still closes.
    if (!engine().instantiate(TeleportSeeder, transform().position(), transform().rotation()))
        platform::log::error("teleport gate '" + object().path() +
                             "': the portal could not be created; check its TeleportSeeder");
    platform::setActive(GuiTeleport, false);
}
