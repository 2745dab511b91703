#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/object_ref.h"

namespace platform {
class Animator;
}

namespace battle {

// A way back from any scene: fades out and loads the first scene of the game.
class BackToMenu : public platform::Behaviour {
    REALM_BEHAVIOUR(BackToMenu)
public:
    platform::Ref<platform::Animator> transition;

    static constexpr double kFadeDelay = 0.5;

    void back();

private:
    platform::Routine fadeAndLoad();
};

}  // namespace battle
