/*
 * Steps three power figures up and down through one helper, which gets the figure by reference
 * together with its store key and its label. The public operations differ only in which of these
 * they pass and in the step: 2 for North, 3 for Elf, 4 for Orc, negative for the Less operations.
 */
#include "enemies/ai_enemy.h"

#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "state/number_text.h"
#include "state/stored_keys.h"

REALM_DESCRIBE(AIEnemy) {
    type.field("NorthPower", &AIEnemy::NorthPower)
        .field("NorthPowerText", &AIEnemy::NorthPowerText)
        .field("ElfPower", &AIEnemy::ElfPower)
        .field("ElfPowerText", &AIEnemy::ElfPowerText)
        .field("OrcPower", &AIEnemy::OrcPower)
        .field("OrcPowerText", &AIEnemy::OrcPowerText);
    type.operation("AddPointNorth", &AIEnemy::AddPointNorth)
        .operation("AddPointElf", &AIEnemy::AddPointElf)
        .operation("AddPointOrc", &AIEnemy::AddPointOrc)
        .operation("LessPointNorth", &AIEnemy::LessPointNorth)
        .operation("LessPointElf", &AIEnemy::LessPointElf)
        .operation("LessPointOrc", &AIEnemy::LessPointOrc);
}

namespace {

// Power refers to the member itself, so the step lands in the object. Two Elf additions from 0
// give 6, and one subtraction then gives 3.
void change(platform::Engine& engine, float& power, const char* key,
            const platform::Ref<platform::Label>& text, float step) {
    power += step;
    engine.store().writeFloat(key, power);
    // An unset label only skips the display; the new value is already stored.
    if (platform::Label* l = text.get())
        l->text = state::numberText(power, false);
}

}  // namespace

void AIEnemy::AddPointNorth() {
    change(engine(), NorthPower, state::keys::NorthPower, NorthPowerText, 2);
}
void AIEnemy::AddPointElf() {
    change(engine(), ElfPower, state::keys::ElfPower, ElfPowerText, 3);
}
void AIEnemy::AddPointOrc() {
    change(engine(), OrcPower, state::keys::OrcPower, OrcPowerText, 4);
}
void AIEnemy::LessPointNorth() {
    change(engine(), NorthPower, state::keys::NorthPower, NorthPowerText, -2);
}
void AIEnemy::LessPointElf() {
    change(engine(), ElfPower, state::keys::ElfPower, ElfPowerText, -3);
}
void AIEnemy::LessPointOrc() {
    change(engine(), OrcPower, state::keys::OrcPower, OrcPowerText, -4);
}
