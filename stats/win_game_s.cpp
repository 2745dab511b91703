/*
 * Switches eight parts of one panel in a single pass, so each view sets every part.
 */
#include "stats/win_game_s.h"

REALM_DESCRIBE(WinGameS) {
    type.field("Army", &WinGameS::Army)
        .field("Kingdoom", &WinGameS::Kingdoom)
        .field("ArmyIn", &WinGameS::ArmyIn)
        .field("Profit", &WinGameS::Profit)
        .field("NameArmy", &WinGameS::NameArmy)
        .field("GameSumary", &WinGameS::GameSumary)
        .field("ButtClose", &WinGameS::ButtClose)
        .field("ButtCloseWin", &WinGameS::ButtCloseWin);
    type.operation("WinGame", &WinGameS::WinGame)
        .operation("WinGameClose", &WinGameS::WinGameClose);
}

// A part is active when its flag equals the wanted view: with summary true, Army (true) shows and
// Profit (false) hides; with summary false the two swap. A new part needs a field, its description
// above and an entry here.
void WinGameS::showSummary(bool summary) {
    struct Part {
        platform::ObjectRef& object;
        bool inSummary;
    };
    for (Part part : {Part{Army, true}, Part{Kingdoom, true}, Part{ArmyIn, false},
                      Part{Profit, false}, Part{NameArmy, false}, Part{GameSumary, true},
                      Part{ButtClose, false}, Part{ButtCloseWin, true}})
        platform::setActive(part.object, part.inSummary == summary);
}

void WinGameS::WinGame() {
    showSummary(true);
}

void WinGameS::WinGameClose() {
    showSummary(false);
}
