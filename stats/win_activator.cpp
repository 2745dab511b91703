/*
 * Turns WinICO on when an object tagged "Builder" enters the trigger.
 */
#include "stats/win_activator.h"

#include "platform/core/log.h"

REALM_DESCRIBE(WinActivator) {
    type.field("WinICO", &WinActivator::WinICO);
}

void WinActivator::onTriggerEnter(const platform::Collision& other) {
    if (other.tag() != "Builder")
        return;
    // Checked before the switch, so a marker already shown is not logged again.
    if (WinICO.get() && !WinICO.get()->activeSelf())
        platform::log::info("the last seat is held: '" + WinICO.get()->name() + "' shows");
    platform::setActive(WinICO, true);
}
