/*
 * Hides the panel at start, then toggles it as colliders tagged "Player" enter and leave;
 * colliders with other tags change nothing.
 */
#include "state/mana_well.h"

REALM_DESCRIBE(ManaWell) {
    type.field("Panel", &ManaWell::Panel);
}

void ManaWell::onStart() {
    platform::setActive(Panel, false);
}

void ManaWell::onTriggerEnter(const platform::Collision& other) {
    if (other.tag() == "Player")
        platform::setActive(Panel, true);
}

void ManaWell::onTriggerLeave(const platform::Collision& other) {
    if (other.tag() == "Player")
        platform::setActive(Panel, false);
}
