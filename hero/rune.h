#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/content_library.h"

// One rune of a rune book. Its button puts it into one of the amulet's three positions, whose
// sums a forge turns into a spell. Every value comes from the content.
class Rune : public platform::Behaviour {
    REALM_BEHAVIOUR(Rune)
public:
    platform::SpriteRef ImgRune;
    int SpellF = 0, SpellD = 0, SpellB = 0;  // element flags: fire, dark, bolt
    int RuneMagic = 0;                       // share of the spell code
    int Mana = 0, Live = 0, Dmg = 0, DmgEN = 0, Spec = 0;
    int AddDmgEn = 0, AddLive = 0, AddDmg = 0;  // shares of the three markers
    platform::ObjectRef Amulett;                // found in the scene when the rune is placed

    void RuneA();
    void RuneB();
    void RuneC();

private:
    void place(int position);
};
