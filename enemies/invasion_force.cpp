#include "enemies/invasion_force.h"

#include "enemies/damage_manager_enemy.h"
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
    platform::Object* force =
        engine().instantiate(Army, transform().position(), transform().rotation());
    if (!force)
        return;
    for (auto* army : force->getComponentsInChildren<DamageManagerEnemy>(true))
        army->Invading = true;
    platform::log::info("invasion: \"" + Army.name + "\" marches onto the map at \"" +
                        object().path() + "\"");
}
