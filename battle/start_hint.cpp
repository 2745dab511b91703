/*
 * Rewrites a label each frame from the CharacterPlacement found in the scene, or empties it when
 * there is nothing to wait for. The messages are tested from the most basic obstacle to the last
 * one: no troop unlocked, a locked troop selected, too many coins left, ready to place.
 */
#include "battle/start_hint.h"

#include <string>

#include "battle/character_placement.h"
#include "platform/core/engine.h"

namespace battle {

REALM_DESCRIBE(StartHint) {
    type.field("text", &StartHint::text);
}

void StartHint::onFrame() {
    platform::Label* label = text.get();
    if (!label)
        return;
    const CharacterPlacement* placement = engine().findFirst<CharacterPlacement>();
    const platform::Object* start = placement ? placement->StartButton.get() : nullptr;
    // This runs before the waiting test, so the hint goes in the same frame the battle is seen to
    // start.
    if (placement && placement->battleStarted)
        begun_ = true;
    bool waiting = placement && !begun_ && start && !start->activeSelf();
    if (!waiting) {
        label->text.clear();
        return;
    }
    // The limit itself is low enough: if it were 50, 51 coins would ask for more placing and 50
    // would give the last message.
    int limit = CharacterPlacement::kStartButtonCoins;
    std::string budget = "Army budget " + std::to_string(placement->coins);
    bool anyUnlocked = false;
    for (const Troop& troop : placement->troops)
        anyUnlocked = anyUnlocked || troop.unlocked == 1;
    if (!anyUnlocked)
        label->text = budget + ": unlock troops in the Armory first.";
    else if (!placement->selectedTroopUnlocked())
        label->text = budget + ": choose a troop you have, or unlock this one in the Armory.";
    else if (placement->coins > limit)
        label->text = "Army budget " + std::to_string(placement->coins) + ": place troops until " +
                      std::to_string(limit) + " or less is left, then start the battle.";
    else
        label->text = "Army budget " + std::to_string(placement->coins) +
                      ": place a troop and the battle can start.";
}

}  // namespace battle
