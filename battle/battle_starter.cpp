/*
 * Switches between the opening canvas and the two game canvases, which are shown in opposition.
 * onStart shows the opening and starts a routine that brings up the game after the delay, while
 * FastStart does so at once. A skip does not stop the routine, whose later showGame(true) sets the
 * same state again.
 */
#include "battle/battle_starter.h"

namespace battle {

namespace {
constexpr double kOpeningSeconds = 5.5;
}

REALM_DESCRIBE(BattleStarter) {
    type.field("CanvasStart", &BattleStarter::CanvasStart)
        .field("MobileCanvas", &BattleStarter::MobileCanvas)
        .field("Canvas", &BattleStarter::Canvas);
    type.operation("FastStart", &BattleStarter::FastStart);
    type.routine("Opening", &BattleStarter::Opening);
}

void BattleStarter::showGame(bool game) {
    if (platform::Object* o = MobileCanvas.get())
        o->setActive(game);
    if (platform::Object* o = Canvas.get())
        o->setActive(game);
    if (platform::Object* o = CanvasStart.get())
        o->setActive(!game);
}

void BattleStarter::onStart() {
    showGame(false);
    startRoutine(Opening(), "Opening");
}

platform::Routine BattleStarter::Opening() {
    co_await platform::wait(kOpeningSeconds);
    showGame(true);
}

void BattleStarter::FastStart() {
    showGame(true);
}

}  // namespace battle
