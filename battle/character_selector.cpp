/*
 * Passes the choice of a troop to the placement behaviour, which is looked up once at the start;
 * the index comes from the name of the object this sits on.
 */
#include "battle/character_selector.h"

#include <charconv>

#include "battle/character_placement.h"
#include "platform/core/engine.h"

namespace battle {

REALM_DESCRIBE(CharacterSelector) {
    type.field("characterPlacer", &CharacterSelector::characterPlacer);
    type.operation("Select", &CharacterSelector::Select);
}

void CharacterSelector::onStart() {
    characterPlacer = platform::Ref<CharacterPlacement>(engine().findFirst<CharacterPlacement>());
}

void CharacterSelector::Select() {
    CharacterPlacement* placer = characterPlacer.get();
    if (!placer)
        return;
    // A name that is not a number selects nothing rather than troop 0 by accident.
    const std::string& name = object().name();
    int index = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
    // The end check also refuses names that only begin with a number: "3x" yields 3 but stops
    // before the x.
    if (error != std::errc() || end != name.data() + name.size())
        return;
    placer->selectTroop(index);
}

}  // namespace battle
