#pragma once

#include "platform/core/behaviour.h"

// A hundred mana given or taken by a control of the scene (a shrine, a curse).
class Magic : public platform::Behaviour {
    REALM_BEHAVIOUR(Magic)
public:
    static constexpr int kAmount = 100;

    int Mana = 0;     // the mana after the last change
    int Kingdom = 0;  // the kingdom's strength, read at start
    int Spell = 0;    // read at start; nothing writes it

    void AddMana();
    void LostMana();

    void onStart() override;

private:
    void change(int amount);
};
