#include "hero/amulet.h"

#include <initializer_list>

#include "hero/spell_book.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/stored_values.h"
#include "state/number_text.h"
#include "state/saturating.h"
#include "state/stored_keys.h"

namespace {

// The fields of the rune positions and of the slots, in the order of the twelve values.
const char* const kPositionNames[3][Amulet::kValues] = {
    {"RuneASpellF", "RuneASpellD", "RuneASpellB", "RuneAMagic", "RuneAMana", "RuneALive",
     "RuneADmg", "RuneADmgEn", "RuneASpec", "RuneAeffektDmg", "RuneAeffektAddDmg",
     "RuneAeffektAddLive"},
    {"RuneBSpellF", "RuneBSpellD", "RuneBSpellB", "RuneBMagic", "RuneBMana", "RuneBLive",
     "RuneBDmg", "RuneBDmgEn", "RuneBSpec", "RuneBeffektDmg", "RuneBeffektAddDmg",
     "RuneBeffektAddLive"},
    {"RuneCSpellF", "RuneCSpellD", "RuneCSpellB", "RuneCMagic", "RuneCMana", "RuneCLive",
     "RuneCDmg", "RuneCDmgEn", "RuneCSpec", "RuneCeffektDmg", "RuneCeffektAddDmg",
     "RuneCeffektAddLive"}};
// Rows are positions and columns follow Value. The table is paired with kPositionNames by index
// alone, so a change of order in one must be made in the other: cell [1][4] is RuneBMana in both.
int Amulet::*const kPositions[3][Amulet::kValues] = {
    {&Amulet::RuneASpellF, &Amulet::RuneASpellD, &Amulet::RuneASpellB, &Amulet::RuneAMagic,
     &Amulet::RuneAMana, &Amulet::RuneALive, &Amulet::RuneADmg, &Amulet::RuneADmgEn,
     &Amulet::RuneASpec, &Amulet::RuneAeffektDmg, &Amulet::RuneAeffektAddDmg,
     &Amulet::RuneAeffektAddLive},
    {&Amulet::RuneBSpellF, &Amulet::RuneBSpellD, &Amulet::RuneBSpellB, &Amulet::RuneBMagic,
     &Amulet::RuneBMana, &Amulet::RuneBLive, &Amulet::RuneBDmg, &Amulet::RuneBDmgEn,
     &Amulet::RuneBSpec, &Amulet::RuneBeffektDmg, &Amulet::RuneBeffektAddDmg,
     &Amulet::RuneBeffektAddLive},
    {&Amulet::RuneCSpellF, &Amulet::RuneCSpellD, &Amulet::RuneCSpellB, &Amulet::RuneCMagic,
     &Amulet::RuneCMana, &Amulet::RuneCLive, &Amulet::RuneCDmg, &Amulet::RuneCDmgEn,
     &Amulet::RuneCSpec, &Amulet::RuneCeffektDmg, &Amulet::RuneCeffektAddDmg,
     &Amulet::RuneCeffektAddLive}};
// The columns are those of kPositions, which lets forged add column v of the positions into column
// v of a slot. They must also agree with the key builders in slotKey, or a value would be stored
// under the key of another.
int Amulet::*const kSlots[3][Amulet::kValues] = {
    {&Amulet::sAMagicF, &Amulet::sAMagicD, &Amulet::sAMagicB, &Amulet::sAMagic, &Amulet::sAMana,
     &Amulet::sALive, &Amulet::sADmg, &Amulet::sADmgEn, &Amulet::sASpec, &Amulet::AeffektDmg,
     &Amulet::AeffektAddDmg, &Amulet::AeffektAddLive},
    {&Amulet::sBMagicF, &Amulet::sBMagicD, &Amulet::sBMagicB, &Amulet::sBMagic, &Amulet::sBMana,
     &Amulet::sBLive, &Amulet::sBDmg, &Amulet::sBDmgEn, &Amulet::sBSpec, &Amulet::BeffektDmg,
     &Amulet::BeffektAddDmg, &Amulet::BeffektAddLive},
    {&Amulet::sCMagicF, &Amulet::sCMagicD, &Amulet::sCMagicB, &Amulet::sCMagic, &Amulet::sCMana,
     &Amulet::sCLive, &Amulet::sCDmg, &Amulet::sCDmgEn, &Amulet::sCSpec, &Amulet::CeffektDmg,
     &Amulet::CeffektAddDmg, &Amulet::CeffektAddLive}};

}  // namespace

REALM_DESCRIBE(Amulet) {
    for (int p = 0; p < 3; ++p) {
        for (int v = 0; v < Amulet::kValues; ++v)
            type.field(kPositionNames[p][v], kPositions[p][v]);
        // Slot fields take their names from slotKey, so the described name and the stored key are
        // one and the same string.
        for (int v = 0; v < Amulet::kValues; ++v)
            type.field(Amulet::slotKey(p, v), kSlots[p][v]);
    }
    type.field("ImgRuneA", &Amulet::ImgRuneA)
        .field("ImgRuneB", &Amulet::ImgRuneB)
        .field("ImgRuneC", &Amulet::ImgRuneC)
        .field("SlotA", &Amulet::SlotA)
        .field("SlotB", &Amulet::SlotB)
        .field("SlotC", &Amulet::SlotC)
        .field("EditSlotA", &Amulet::EditSlotA)
        .field("EditSlotB", &Amulet::EditSlotB)
        .field("EditSlotC", &Amulet::EditSlotC)
        .field("SpellBook", &Amulet::SpellBook)
        .field("RuneBookA", &Amulet::RuneBookA)
        .field("RuneBookB", &Amulet::RuneBookB)
        .field("RuneBookC", &Amulet::RuneBookC)
        .field("PlaceButtA", &Amulet::PlaceButtA)
        .field("PlaceButtB", &Amulet::PlaceButtB)
        .field("PlaceButtC", &Amulet::PlaceButtC)
        .field("RunesCombinator", &Amulet::RunesCombinator)
        .field("RunesText", &Amulet::RunesText)
        .field("RunesBack", &Amulet::RunesBack)
        .field("RunesB", &Amulet::RunesB)
        .field("RunesC", &Amulet::RunesC)
        .field("MainInfoPage", &Amulet::MainInfoPage)
        .field("FinalSpellInfo", &Amulet::FinalSpellInfo)
        .field("ButtonMixer", &Amulet::ButtonMixer)
        .field("SlotAUI", &Amulet::SlotAUI)
        .field("SlotBUI", &Amulet::SlotBUI)
        .field("SlotCUI", &Amulet::SlotCUI)
        .field("FinalSpellInfoUI", &Amulet::FinalSpellInfoUI)
        .field("ImgRuneAUI", &Amulet::ImgRuneAUI)
        .field("ImgRuneBUI", &Amulet::ImgRuneBUI)
        .field("ImgRuneCUI", &Amulet::ImgRuneCUI)
        .field("RuneManaText", &Amulet::RuneManaText)
        .field("RuneDefendText", &Amulet::RuneDefendText)
        .field("RuneAttackText", &Amulet::RuneAttackText)
        .field("RuneAttackEnText", &Amulet::RuneAttackEnText)
        .field("SpellManaText", &Amulet::SpellManaText)
        .field("SpellDefendText", &Amulet::SpellDefendText)
        .field("SpellAttackText", &Amulet::SpellAttackText)
        .field("SpellAttackTextEn", &Amulet::SpellAttackTextEn)
        .field("SpellSpecEmpty", &Amulet::SpellSpecEmpty)
        .field("SpellSpecHuman", &Amulet::SpellSpecHuman)
        .field("SpellSpecSkeleton", &Amulet::SpellSpecSkeleton)
        .field("SpellSpecElf", &Amulet::SpellSpecElf)
        .field("SpellSpecOrc", &Amulet::SpellSpecOrc)
        .field("SpelBook", &Amulet::SpelBook);
    hero::describeSpellPictures(type);
    type.operation("OpenSloatA", &Amulet::OpenSloatA)
        .operation("OpenSloatB", &Amulet::OpenSloatB)
        .operation("OpenSloatC", &Amulet::OpenSloatC)
        .operation("OpenSloatAEdit", &Amulet::OpenSloatAEdit)
        .operation("OpenSloatBEdit", &Amulet::OpenSloatBEdit)
        .operation("OpenSloatCEdit", &Amulet::OpenSloatCEdit)
        .operation("RunesBookA", &Amulet::RunesBookA)
        .operation("RunesBookB", &Amulet::RunesBookB)
        .operation("RunesBookC", &Amulet::RunesBookC)
        .operation("RuneUnlockerA", &Amulet::RuneUnlockerA)
        .operation("RuneUnlockerB", &Amulet::RuneUnlockerB)
        .operation("RuneUnlockerC", &Amulet::RuneUnlockerC)
        .operation("SlotARunes", &Amulet::SlotARunes)
        .operation("SlotBRunes", &Amulet::SlotBRunes)
        .operation("SlotCRunes", &Amulet::SlotCRunes)
        .operation("PlaceRune", &Amulet::PlaceRune)
        .operation("PlaceButtonOff", &Amulet::PlaceButtonOff)
        .operation("RestartGame", &Amulet::RestartGame)
        .operation("UpdateA", &Amulet::UpdateA)
        .operation("UpdateB", &Amulet::UpdateB)
        .operation("UpdateC", &Amulet::UpdateC)
        .operation("UpdateStatsA", &Amulet::UpdateStatsA)
        .operation("UpdateStatsB", &Amulet::UpdateStatsB)
        .operation("UpdateStatsC", &Amulet::UpdateStatsC);
    // forge starts these routines by name, so the strings here and those in its routines array
    // have to stay equal.
    type.routine("SlotARunesE", &Amulet::SlotARunesE)
        .routine("SlotBRunesE", &Amulet::SlotBRunesE)
        .routine("SlotCRunesE", &Amulet::SlotCRunesE);
}

namespace {

using platform::ObjectRef;

// Takes pointers so that the braced lists at the calls copy no references; all objects of one list
// get the same state.
void showAll(std::initializer_list<const ObjectRef*> objects, bool shown) {
    for (const ObjectRef* o : objects)
        platform::setActive(*o, shown);
}

// Does nothing when the reference yields no label, so callers need not check for one.
void write(const platform::Ref<platform::Label>& label, int value) {
    if (platform::Label* l = label.get())
        l->text = state::numberText(value, true);
}

// For text that must appear exactly as given, such as the " 0" and "0" of openRuneBook, without
// passing through numberText.
void write(const platform::Ref<platform::Label>& label, const char* text) {
    if (platform::Label* l = label.get())
        l->text = text;
}

}  // namespace

// The builders stand in Value order and are given the slot's letter: slot 1 with value 4 (Mana)
// calls slotMana('B'). The indices are used as they come, so a caller keeps slot within 0 .. 2 and
// value within 0 .. 11.
std::string Amulet::slotKey(int slot, int value) {
    namespace keys = state::keys;
    using KeyOf = std::string (*)(char);
    static const KeyOf keyOf[kValues] = {keys::slotMagicF, keys::slotMagicD,   keys::slotMagicB,
                                         keys::slotMagic,  keys::slotMana,     keys::slotLive,
                                         keys::slotDmg,    keys::slotDmgEn,    keys::slotSpec,
                                         keys::effectDmg,  keys::effectAddDmg, keys::effectAddLive};
    return keyOf[value](static_cast<char>('A' + slot));
}

// Returns the member itself and not a copy, so an assignment through it changes the named field:
// (1, 4) is sBMana.
int& Amulet::slotValue(int slot, int value) {
    return this->*kSlots[slot][value];
}

// Works as slotValue does, on the rune fields: (2, 6) is RuneCDmg.
int& Amulet::positionValue(int position, int value) {
    return this->*kPositions[position][value];
}

// Puts the panel on its opening page and then loads the slots. The loading has to come before the
// show calls at the end, because they pick each picture from the Magic value just read.
void Amulet::onCreated() {
    showAll({&SpellBook, &MainInfoPage, &RunesB, &RunesC}, true);
    showAll({&SlotA, &SlotB, &SlotC, &RuneBookA, &RuneBookB, &RuneBookC, &PlaceButtA, &PlaceButtB,
             &PlaceButtC, &RunesCombinator, &RunesText, &RunesBack, &FinalSpellInfo},
            false);
    if (platform::Image* info = FinalSpellInfoUI.get())
        info->sprite = SpellSpecEmpty;
    platform::StoredValues& store = engine().store();
    // The field's present value is passed as the fallback, so a key that is not in the store
    // leaves the field as it was.
    for (int slot = 0; slot < 3; ++slot)
        for (int v = 0; v < kValues; ++v)
            slotValue(slot, v) = store.readInt(slotKey(slot, v), slotValue(slot, v));
    show(SlotAUI.get(), sAMagic, true);
    show(SlotBUI.get(), sBMagic, true);
    show(SlotCUI.get(), sCMagic, true);
}

// Opens one slot's page: its panel and edit button go on, those of the other two go off. The place
// buttons are hidden too, until editSlot brings back the one that belongs to its slot.
void Amulet::openSlot(int slot) {
    const ObjectRef* slots[] = {&SlotA, &SlotB, &SlotC};
    const ObjectRef* edits[] = {&EditSlotA, &EditSlotB, &EditSlotC};
    showAll({slots[slot], &RunesCombinator, &FinalSpellInfo, edits[slot]}, true);
    for (int other = 0; other < 3; ++other)
        if (other != slot)
            showAll({slots[other], edits[other]}, false);
    showAll({&PlaceButtA, &PlaceButtB, &PlaceButtC, &RunesBack, &MainInfoPage}, false);
    // The spell labels are shared by the three slots, so without this call they would go on
    // showing the slot opened before.
    showSlotFigures(slot);
}

void Amulet::OpenSloatA() {
    openSlot(0);
}
void Amulet::OpenSloatB() {
    openSlot(1);
}
void Amulet::OpenSloatC() {
    openSlot(2);
}

// Leaves exactly one place button on, that of the slot being edited. The edit buttons all go off,
// including the slot's own, so they need openSlot to come back.
void Amulet::editSlot(int slot) {
    const ObjectRef* places[] = {&PlaceButtA, &PlaceButtB, &PlaceButtC};
    showAll({&RunesBack, places[slot], &RunesCombinator}, true);
    for (int other = 0; other < 3; ++other)
        if (other != slot)
            showAll({places[other]}, false);
    showAll({&ButtonMixer, &FinalSpellInfo, &MainInfoPage, &EditSlotA, &EditSlotB, &EditSlotC},
            false);
    // Only the displayed pictures go back to Spell0. The position values and the ImgRune sprites
    // are untouched, so UpdateA, UpdateB or UpdateC can bring a rune's picture back.
    for (platform::Image* image : {ImgRuneAUI.get(), ImgRuneBUI.get(), ImgRuneCUI.get()})
        if (image)
            image->sprite = Spell0;
}

void Amulet::OpenSloatAEdit() {
    editSlot(0);
}
void Amulet::OpenSloatBEdit() {
    editSlot(1);
}
void Amulet::OpenSloatCEdit() {
    editSlot(2);
}

// Puts one rune book in the place of SpellBook; PlaceRune makes the opposite swap. The figure
// labels serve all three books, so they are set to zero text here to keep figures from an earlier
// book from showing.
void Amulet::openRuneBook(int book) {
    const ObjectRef* books[] = {&RuneBookA, &RuneBookB, &RuneBookC};
    showAll({books[book], &RunesText}, true);
    showAll({&SpellBook}, false);
    for (int other = 0; other < 3; ++other)
        if (other != book)
            showAll({books[other]}, false);
    // Row A's book writes its attack figure without the blank; the others with it.
    write(RuneManaText, " 0");
    write(RuneDefendText, " 0");
    write(RuneAttackText, book == 0 ? "0" : " 0");
}

void Amulet::RunesBookA() {
    openRuneBook(0);
}
void Amulet::RunesBookB() {
    openRuneBook(1);
}
void Amulet::RunesBookC() {
    openRuneBook(2);
}

// Shows one of the books that openRuneBook also uses, but leaves SpellBook and the figure labels
// alone. It hides the slot panels, the place and edit buttons and the info pages instead.
void Amulet::unlockerPage(int book) {
    const ObjectRef* books[] = {&RuneBookA, &RuneBookB, &RuneBookC};
    showAll({books[book]}, true);
    for (int other = 0; other < 3; ++other)
        if (other != book)
            showAll({books[other]}, false);
    showAll({&SlotA, &SlotB, &SlotC, &RunesCombinator, &PlaceButtA, &PlaceButtB, &PlaceButtC,
             &FinalSpellInfo, &MainInfoPage, &EditSlotA, &EditSlotB, &EditSlotC},
            false);
}

void Amulet::RuneUnlockerA() {
    unlockerPage(0);
}
void Amulet::RuneUnlockerB() {
    unlockerPage(1);
}
void Amulet::RuneUnlockerC() {
    unlockerPage(2);
}

// Closes whichever book is open and returns to SpellBook. Despite the name it writes no position
// value, and RunesText stays as it is until a forge hides it.
void Amulet::PlaceRune() {
    showAll({&SpellBook}, true);
    showAll({&RuneBookA, &RuneBookB, &RuneBookC}, false);
}

void Amulet::PlaceButtonOff() {
    showAll({&PlaceButtA, &PlaceButtB, &PlaceButtC}, false);
}

bool Amulet::storeSlot(int slot, const int (&values)[kValues]) {
    platform::StoredValues& store = engine().store();
    platform::StoredValues::Group group(store, "forge of slot " + std::string(1, 'A' + slot));
    for (int v = 0; v < kValues; ++v)
        store.writeInt(slotKey(slot, v), values[v]);
    if (!group.commit())
        return false;
    for (int v = 0; v < kValues; ++v)
        slotValue(slot, v) = values[v];
    return true;
}

void Amulet::RestartGame() {
    platform::StoredValues& store = engine().store();
    // Inside a new campaign's group this joins it; alone it is one commit of its own.
    platform::StoredValues::Group group(store, "emptying of the amulet");
    const int empty[kValues] = {};
    for (int slot = 0; slot < 3; ++slot)
        storeSlot(slot, empty);
    group.commit();
}

void Amulet::forge(int slot) {
    // The slot keeps its spell until the forged one is written, so a stop in between loses
    // nothing.
    const ObjectRef* places[] = {&PlaceButtA, &PlaceButtB, &PlaceButtC};
    showAll({&RunesText, places[slot]}, false);
    if (slot == 1)
        showAll({&RunesB, &RunesC}, true);
    const char* routines[] = {"SlotARunesE", "SlotBRunesE", "SlotCRunesE"};
    startRoutine(routines[slot]);
}

void Amulet::SlotARunes() {
    forge(0);
}
void Amulet::SlotBRunes() {
    forge(1);
}
void Amulet::SlotCRunes() {
    forge(2);
}

platform::Routine Amulet::forged(int slot) {
    co_await platform::wait(kForgeTime);
    int values[kValues];
    for (int v = 0; v < kValues; ++v)
        values[v] = state::saturatingAdd(
            state::saturatingAdd(positionValue(0, v), positionValue(1, v)), positionValue(2, v));
    if (!storeSlot(slot, values)) {
        platform::log::error(std::string("amulet: the spell of slot ") +
                             static_cast<char>('A' + slot) +
                             " was not forged, since it could not be saved; the slot keeps its "
                             "spell. Free some disk space or make the data folder writable, then "
                             "start the game again.");
    }
    showAll({&RunesBack}, false);
    showAll({&FinalSpellInfo}, true);
    if (slot != 1)
        showAll({&RunesB, &RunesC}, true);
    showSlotFigures(slot);
    const platform::Ref<platform::Image>* pictures[] = {&SlotAUI, &SlotBUI, &SlotCUI};
    show(pictures[slot]->get(), slotValue(slot, Magic), false);
    // Every spell book of the map shows the slots, so all of them are told, hidden ones too.
    std::vector<::SpellBook*> books = engine().findAll<::SpellBook>(true);
    SpelBook = books.empty() ? ObjectRef() : books.front()->object().ref();
    for (::SpellBook* book : books)
        book->UpdateAtr();
}

// One routine for each slot, because startRoutine is given a name and no slot number.
platform::Routine Amulet::SlotARunesE() {
    return forged(0);
}
platform::Routine Amulet::SlotBRunesE() {
    return forged(1);
}
platform::Routine Amulet::SlotCRunesE() {
    return forged(2);
}

// The four figure labels are shared by the positions, but each position has its own picture.
// UpdateB after UpdateA therefore replaces the figures of rune A and leaves its picture in place.
void Amulet::showRune(int position) {
    write(RuneManaText, positionValue(position, Mana));
    write(RuneDefendText, positionValue(position, Live));
    write(RuneAttackText, positionValue(position, Dmg));
    write(RuneAttackEnText, positionValue(position, DmgEn));
    const platform::Ref<platform::Image>* images[] = {&ImgRuneAUI, &ImgRuneBUI, &ImgRuneCUI};
    const platform::SpriteRef* pictures[] = {&ImgRuneA, &ImgRuneB, &ImgRuneC};
    if (platform::Image* image = images[position]->get())
        image->sprite = *pictures[position];
}

// Only redraws: the position's values and its ImgRune sprite must already be set when this or one
// of its siblings is called.
void Amulet::UpdateA() {
    showRune(0);
}
void Amulet::UpdateB() {
    showRune(1);
}
void Amulet::UpdateC() {
    showRune(2);
}

// Reads the fields in memory, not the store. Between the press and the end of a forge the slot's
// fields are zero, so a page opened in that time shows zeros.
void Amulet::showSlotFigures(int slot) {
    write(SpellManaText, slotValue(slot, Mana));
    write(SpellDefendText, slotValue(slot, Live));
    write(SpellAttackText, slotValue(slot, Dmg));
    write(SpellAttackTextEn, slotValue(slot, DmgEn));
    showRace(slotValue(slot, Spec));
}

void Amulet::UpdateStatsA() {
    showSlotFigures(0);
}
void Amulet::UpdateStatsB() {
    showSlotFigures(1);
}
void Amulet::UpdateStatsC() {
    showSlotFigures(2);
}

void Amulet::showRace(int code) {
    const platform::SpriteRef* races[] = {&SpellSpecEmpty, &SpellSpecHuman, &SpellSpecSkeleton,
                                          &SpellSpecElf, &SpellSpecOrc};
    // Keeps the index within the five sprites. A code outside 0 .. 4, such as a sum of 2 and 3,
    // leaves the present picture standing, while code 0 does set one, SpellSpecEmpty.
    if (code < 0 || code > 4)
        return;
    if (platform::Image* info = FinalSpellInfoUI.get())
        info->sprite = *races[code];
}
