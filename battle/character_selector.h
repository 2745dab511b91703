#pragma once

#include "platform/core/behaviour.h"

namespace battle {

class CharacterPlacement;

// On a troop button: selects the troop whose index is the button's object name.
class CharacterSelector : public platform::Behaviour {
    REALM_BEHAVIOUR(CharacterSelector)
public:
    platform::Ref<CharacterPlacement> characterPlacer;
    void Select();
    void onStart() override;
};

}  // namespace battle
