#include "frontend/menu_start.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

REALM_DESCRIBE(MenuStart) {
    type.operation("quit", &MenuStart::quit);
}

void MenuStart::quit() {
    platform::log::info("quit chosen on the title screen; the game closes");
    engine().quitForPlayer();
}
