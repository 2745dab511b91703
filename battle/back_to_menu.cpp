/*
 * Sets off the fade trigger, waits half a second for it to show and loads scene 0; without an
 * animator it still waits and loads.
 */
#include "battle/back_to_menu.h"

#include "platform/animation/animator.h"
#include "platform/core/engine.h"

namespace battle {

REALM_DESCRIBE(BackToMenu) {
    type.field("transition", &BackToMenu::transition);
    type.operation("back", &BackToMenu::back);
}

void BackToMenu::back() {
    startRoutine(fadeAndLoad(), "fadeAndLoad");
}

platform::Routine BackToMenu::fadeAndLoad() {
    if (platform::Animator* fade = transition.get())
        fade->setTrigger("fade");
    co_await platform::wait(kFadeDelay);
    engine().loadScene(0);
}

}  // namespace battle
