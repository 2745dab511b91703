/*
 * Removes its own object when something tagged "Player" enters its trigger.
 */
#include "battle/dmg_flag.h"

#include "platform/core/engine.h"

namespace battle {

REALM_DESCRIBE(DmgFlag) {}

void DmgFlag::onTriggerEnter(const platform::Collision& other) {
    if (other.tag() == "Player")
        engine().remove(&object());
}

}  // namespace battle
