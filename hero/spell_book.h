#pragma once

#include "hero/spell_pictures.h"
#include "platform/core/behaviour.h"
#include "platform/widgets/image.h"

// The pictures of the three forged spells, read from the stored slots. An emptied slot keeps
// its picture until the book is created again.
class SpellBook : public platform::Behaviour, public hero::SpellPictures {
    REALM_BEHAVIOUR(SpellBook)
public:
    platform::Ref<platform::Image> SlotAUI, SlotBUI, SlotCUI;
    int sAMagic = 0, sBMagic = 0, sCMagic = 0;

    void UpdateAtr();

    void onCreated() override;

private:
    void readCodes();
    void showCodes(bool emptyToo);
};
