/*
 * Copies one rune's values and picture into a chosen position of the scene's amulet, then has the
 * amulet update that position. RuneA, RuneB and RuneC differ just in the index, 0 to 2, that they
 * hand to place.
 */
#include "hero/rune.h"

#include "hero/amulet.h"
#include "platform/core/engine.h"

REALM_DESCRIBE(Rune) {
    type.field("ImgRune", &Rune::ImgRune)
        .field("SpellF", &Rune::SpellF)
        .field("SpellD", &Rune::SpellD)
        .field("SpellB", &Rune::SpellB)
        .field("RuneMagic", &Rune::RuneMagic)
        .field("Mana", &Rune::Mana)
        .field("Live", &Rune::Live)
        .field("Dmg", &Rune::Dmg)
        .field("DmgEN", &Rune::DmgEN)
        .field("Spec", &Rune::Spec)
        .field("AddDmgEn", &Rune::AddDmgEn)
        .field("AddLive", &Rune::AddLive)
        .field("AddDmg", &Rune::AddDmg)
        .field("Amulett", &Rune::Amulett);
    type.operation("RuneA", &Rune::RuneA)
        .operation("RuneB", &Rune::RuneB)
        .operation("RuneC", &Rune::RuneC);
}

void Rune::place(int position) {
    // Looked up at each placing; without an amulet nothing is copied.
    Amulet* amulet = engine().findFirst<Amulet>(true);
    Amulett = platform::refOf(amulet);
    if (!amulet)
        return;
    // The markers are copied by their order, not their names: the amulet's marker positions
    // are enemy damage, ally attack, ally life.
    const int values[Amulet::kValues] = {SpellF, SpellD, SpellB, RuneMagic, Mana,    Live,
                                         Dmg,    DmgEN,  Spec,   AddDmgEn,  AddLive, AddDmg};
    // Value v of the position takes entry v of the list, so swapping two entries above would put,
    // say, Mana where RuneMagic belongs.
    for (int v = 0; v < Amulet::kValues; ++v)
        amulet->positionValue(position, v) = values[v];
    platform::SpriteRef* pictures[] = {&amulet->ImgRuneA, &amulet->ImgRuneB, &amulet->ImgRuneC};
    *pictures[position] = ImgRune;
    // Runs after the copying, so the update finds the new values. Position 0 also switches RunesB
    // off, position 1 switches RunesC off, and position 2 leaves both as they are.
    switch (position) {
        case 0:
            amulet->UpdateA();
            platform::setActive(amulet->RunesB, false);
            break;
        case 1:
            amulet->UpdateB();
            platform::setActive(amulet->RunesC, false);
            break;
        default:
            amulet->UpdateC();
            break;
    }
}

void Rune::RuneA() {
    place(0);
}
void Rune::RuneB() {
    place(1);
}
void Rune::RuneC() {
    place(2);
}
