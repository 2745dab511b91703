/*
 * Copies the codes of three spell slots from the store into fields and draws a picture for each.
 * Creation and UpdateAtr both read first and draw second, because showCodes looks only at the
 * fields; they differ in whether code 0 draws the empty picture.
 */
#include "hero/spell_book.h"

#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "state/stored_keys.h"

REALM_DESCRIBE(SpellBook) {
    type.field("SlotAUI", &SpellBook::SlotAUI)
        .field("SlotBUI", &SpellBook::SlotBUI)
        .field("SlotCUI", &SpellBook::SlotCUI)
        .field("sAMagic", &SpellBook::sAMagic)
        .field("sBMagic", &SpellBook::sBMagic)
        .field("sCMagic", &SpellBook::sCMagic);
    hero::describeSpellPictures(type);
    type.operation("UpdateAtr", &SpellBook::UpdateAtr);
}

void SpellBook::onCreated() {
    readCodes();
    showCodes(true);
}

void SpellBook::UpdateAtr() {
    readCodes();
    // Passing false leaves the image of a slot whose code is 0 untouched.
    showCodes(false);
}

void SpellBook::readCodes() {
    namespace keys = state::keys;
    platform::StoredValues& store = engine().store();
    sAMagic = store.readInt(keys::slotMagic('A'), sAMagic);
    sBMagic = store.readInt(keys::slotMagic('B'), sBMagic);
    sCMagic = store.readInt(keys::slotMagic('C'), sCMagic);
}

void SpellBook::showCodes(bool emptyToo) {
    show(SlotAUI.get(), sAMagic, emptyToo);
    show(SlotBUI.get(), sBMagic, emptyToo);
    show(SlotCUI.get(), sCMagic, emptyToo);
}
