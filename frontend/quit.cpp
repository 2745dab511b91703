#include "frontend/quit.h"

#include "platform/core/engine.h"

REALM_DESCRIBE(Quit) {
    type.field("esc", &Quit::esc);
}

void Quit::onFrame() {
    if (!esc.empty() && engine().input().keyDown(esc))
        engine().quitForPlayer();
}
