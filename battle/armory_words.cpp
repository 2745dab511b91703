#include "battle/armory_words.h"

#include <string>

#include "battle/character_placement.h"
#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "state/stored_keys.h"

namespace battle {

REALM_DESCRIBE(ArmoryWords) {
    type.field("treasury", &ArmoryWords::treasury)
        .field("troopButtons", &ArmoryWords::troopButtons);
}

void ArmoryWords::onFrame() {
    if (!object().activeInHierarchy())
        return;
    // The purchase pays from this figure, read as the purchase reads it.
    int money = engine().store().readInt(state::keys::Money, 0);
    if (platform::Label* label = treasury.get())
        label->text = "Treasury: " + std::to_string(money) + " gold";
    const CharacterPlacement* placement = engine().findFirst<CharacterPlacement>();
    if (!placement)
        return;
    for (size_t i = 0; i < troopButtons.size() && i < placement->troops.size(); ++i) {
        platform::Object* button = troopButtons[i].get();
        auto* label = button ? button->getComponentInChildren<platform::Label>(true) : nullptr;
        if (!label)
            continue;
        const Troop& troop = placement->troops[i];
        std::string state = troop.unlocked == 1 ? "Unlocked"
                            : troop.Gold == 0   ? "free"
                                                : std::to_string(troop.Gold) + " gold";
        label->text = troop.Name + ": " + state;
    }
}

}  // namespace battle
