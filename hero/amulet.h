#pragma once

#include "hero/spell_pictures.h"
#include "platform/core/behaviour.h"
#include "platform/core/content_library.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"

// The hero's spell forge on the campaign map: three rune positions (the last rune placed in
// each) and three spell slots, each forged 1.5 s after its press from the sums of the three
// positions and kept in the stored values (its twelve keys in one commit), which the spell book and
// the battle read. The rest is the amulet panel: which of its pages and buttons show.
class Amulet : public platform::Behaviour, public hero::SpellPictures {
    REALM_BEHAVIOUR(Amulet)
public:
    // The twelve values of a slot or a position, in this order everywhere.
    enum Value {
        MagicF,
        MagicD,
        MagicB,
        Magic,
        Mana,
        Live,
        Dmg,
        DmgEn,
        Spec,
        EffektDmg,
        EffektAddDmg,
        EffektAddLive
    };
    static constexpr int kValues = 12;
    static constexpr double kForgeTime = 1.5;

    // Rune positions A, B, C.
    int RuneASpellF = 0, RuneASpellD = 0, RuneASpellB = 0, RuneAMagic = 0, RuneAMana = 0,
        RuneALive = 0, RuneADmg = 0, RuneADmgEn = 0, RuneASpec = 0, RuneAeffektDmg = 0,
        RuneAeffektAddDmg = 0, RuneAeffektAddLive = 0;
    int RuneBSpellF = 0, RuneBSpellD = 0, RuneBSpellB = 0, RuneBMagic = 0, RuneBMana = 0,
        RuneBLive = 0, RuneBDmg = 0, RuneBDmgEn = 0, RuneBSpec = 0, RuneBeffektDmg = 0,
        RuneBeffektAddDmg = 0, RuneBeffektAddLive = 0;
    int RuneCSpellF = 0, RuneCSpellD = 0, RuneCSpellB = 0, RuneCMagic = 0, RuneCMana = 0,
        RuneCLive = 0, RuneCDmg = 0, RuneCDmgEn = 0, RuneCSpec = 0, RuneCeffektDmg = 0,
        RuneCeffektAddDmg = 0, RuneCeffektAddLive = 0;
    platform::SpriteRef ImgRuneA, ImgRuneB, ImgRuneC;

    // Slots A, B, C; each field's name is also its stored key.
    int sAMagicF = 0, sAMagicD = 0, sAMagicB = 0, sAMagic = 0, sAMana = 0, sALive = 0, sADmg = 0,
        sADmgEn = 0, sASpec = 0, AeffektDmg = 0, AeffektAddDmg = 0, AeffektAddLive = 0;
    int sBMagicF = 0, sBMagicD = 0, sBMagicB = 0, sBMagic = 0, sBMana = 0, sBLive = 0, sBDmg = 0,
        sBDmgEn = 0, sBSpec = 0, BeffektDmg = 0, BeffektAddDmg = 0, BeffektAddLive = 0;
    int sCMagicF = 0, sCMagicD = 0, sCMagicB = 0, sCMagic = 0, sCMana = 0, sCLive = 0, sCDmg = 0,
        sCDmgEn = 0, sCSpec = 0, CeffektDmg = 0, CeffektAddDmg = 0, CeffektAddLive = 0;

    // Panels.
    platform::ObjectRef SlotA, SlotB, SlotC, EditSlotA, EditSlotB, EditSlotC, SpellBook, RuneBookA,
        RuneBookB, RuneBookC, PlaceButtA, PlaceButtB, PlaceButtC, RunesCombinator, RunesText,
        RunesBack, RunesB, RunesC, MainInfoPage, FinalSpellInfo, ButtonMixer;
    platform::Ref<platform::Image> SlotAUI, SlotBUI, SlotCUI, FinalSpellInfoUI, ImgRuneAUI,
        ImgRuneBUI, ImgRuneCUI;
    platform::Ref<platform::Label> RuneManaText, RuneDefendText, RuneAttackText, RuneAttackEnText,
        SpellManaText, SpellDefendText, SpellAttackText, SpellAttackTextEn;
    // Race pictures, by race code 0 .. 4.
    platform::SpriteRef SpellSpecEmpty, SpellSpecHuman, SpellSpecSkeleton, SpellSpecElf,
        SpellSpecOrc;
    // The spell book told after each forge; found in the scene then.
    platform::ObjectRef SpelBook;

    void OpenSloatA();
    void OpenSloatB();
    void OpenSloatC();
    void OpenSloatAEdit();
    void OpenSloatBEdit();
    void OpenSloatCEdit();
    void RunesBookA();
    void RunesBookB();
    void RunesBookC();
    void RuneUnlockerA();
    void RuneUnlockerB();
    void RuneUnlockerC();
    void SlotARunes();
    void SlotBRunes();
    void SlotCRunes();
    void PlaceRune();
    void PlaceButtonOff();
    void RestartGame();
    void UpdateA();
    void UpdateB();
    void UpdateC();
    void UpdateStatsA();
    void UpdateStatsB();
    void UpdateStatsC();
    platform::Routine SlotARunesE();
    platform::Routine SlotBRunesE();
    platform::Routine SlotCRunesE();

    // Slot or position i (0 A, 1 B, 2 C), value v (0 .. 11).
    int& slotValue(int slot, int value);
    int& positionValue(int position, int value);
    // The stored key of a slot's value.
    static std::string slotKey(int slot, int value);

    void onCreated() override;

private:
    void openSlot(int slot);
    void editSlot(int slot);
    void openRuneBook(int book);
    void unlockerPage(int book);
    void forge(int slot);
    platform::Routine forged(int slot);
    void showRune(int position);
    void showSlotFigures(int slot);
    void showRace(int code);
    // Writes a slot's twelve values in one commit, then takes them; false when not kept.
    bool storeSlot(int slot, const int (&values)[kValues]);
};
