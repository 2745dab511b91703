#pragma once

#include "platform/core/behaviour.h"

namespace battle {

// The opening canvas of a battle: it shows for 5.5 s over the game's canvases, or until skipped.
class BattleStarter : public platform::Behaviour {
    REALM_BEHAVIOUR(BattleStarter)
public:
    platform::ObjectRef CanvasStart, MobileCanvas, Canvas;

    void FastStart();
    platform::Routine Opening();
    void onStart() override;

private:
    void showGame(bool game);
};

}  // namespace battle
