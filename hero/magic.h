#pragma once

#include "platform/core/behaviour.h"

// A hundred mana given (up to the mana ceiling) or taken by a control of the scene (a shrine,
// a curse).
class Magic : public platform::Behaviour {
    REALM_BEHAVIOUR(Magic)
public:
    static constexpr int kAmount = 100;
    // The kingdom's mana ceiling before anything has been stored.
    static constexpr int kDefaultCeiling = 100;

    int Mana = 0;     // the mana after the last change
    int Kingdom = 0;  // the kingdom's strength, read at start
    int Spell = 0;    // read at start; nothing writes it

    void AddMana();
    void LostMana();

    void onStart() override;

private:
    void change(int amount);
};
