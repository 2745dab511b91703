/*
 * Drives the strike cycle from one repeating timer. AddPoint() raises and stores the percent, then
 * switches the scene objects by comparing it with the thresholds, while short routines bring out
 * the strike force, end the strike and remove the camp. The percent is stored at every change, so
 * the cycle goes on from there after a load; the markers are not stored and follow at a later
 * tick.
 */
#include "enemies/enemy_kingdoom_seeder.h"

#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "state/number_text.h"
#include "state/stored_keys.h"

using platform::setActive;

REALM_DESCRIBE(EnemyKingdoomSeeder) {
    type.field("NorthStrikePrepare", &EnemyKingdoomSeeder::NorthStrikePrepare)
        .field("NorthStrike", &EnemyKingdoomSeeder::NorthStrike)
        .field("SpawnEnemy", &EnemyKingdoomSeeder::SpawnEnemy)
        .field("BattleButton", &EnemyKingdoomSeeder::BattleButton)
        .field("Percent", &EnemyKingdoomSeeder::Percent)
        .field("PercentText", &EnemyKingdoomSeeder::PercentText)
        .field("thisTransform", &EnemyKingdoomSeeder::thisTransform);
    type.operation("AddPoint", &EnemyKingdoomSeeder::AddPoint)
        .operation("PercentToZero", &EnemyKingdoomSeeder::PercentToZero);
    type.routine("EnemySpawn", &EnemyKingdoomSeeder::EnemySpawn)
        .routine("Stop", &EnemyKingdoomSeeder::Stop)
        .routine("Broken", &EnemyKingdoomSeeder::Broken);
}

void EnemyKingdoomSeeder::storePercent() {
    engine().store().writeFloat(state::keys::CampPercent, Percent);
}

void EnemyKingdoomSeeder::showPercent(bool trailingBlank) {
    if (platform::Label* l = PercentText.get())
        l->text = state::numberText(Percent, trailingBlank);
}

void EnemyKingdoomSeeder::onCreated() {
    // The timer finds AddPoint by its registered name. The first tick comes one full period after
    // creation, so a load does not raise the percent at once.
    repeat("AddPoint", kTickPeriod, kTickPeriod);
    setActive(NorthStrike, false);
    Percent = engine().store().readFloat(state::keys::CampPercent, 0);
    showPercent(true);
    thisTransform = transform().position();
    setActive(BattleButton, true);
}

void EnemyKingdoomSeeder::onStart() {
    setActive(SpawnEnemy, false);
}

void EnemyKingdoomSeeder::AddPoint() {
    Percent += kStep;
    storePercent();
    showPercent(false);
    // Each test reads the value anew: at 90 the strike's markers are set and then undone.
    if (Percent == kPrepare) {
        setActive(NorthStrike, false);
        setActive(NorthStrikePrepare, true);
    }
    // Equality starts the force once per cycle, at 60 and not again at 70 or 80. It works on a
    // float because whole steps of 10 are held exactly.
    if (Percent == kStrike)
        startRoutine(EnemySpawn(), "EnemySpawn");
    // Tested with >=, so a camp loaded at 70 gets its strike markers back at the next tick.
    if (Percent >= kStrike) {
        setActive(NorthStrikePrepare, false);
        setActive(NorthStrike, true);
        setActive(BattleButton, false);
    }
    if (Percent >= kEnd) {
        setActive(NorthStrike, false);
        setActive(BattleButton, true);
        startRoutine(Stop(), "Stop");
    }
}

void EnemyKingdoomSeeder::PercentToZero() {
    Percent = 0;
    storePercent();
    showPercent(false);
}

platform::Routine EnemyKingdoomSeeder::EnemySpawn() {
    co_await platform::wait(kForceDelay);
    setActive(SpawnEnemy, true);
}

// From 90 the percent goes to 0, and the next tick makes it 10.
platform::Routine EnemyKingdoomSeeder::Stop() {
    co_await platform::wait(kStopDelay);
    setActive(SpawnEnemy, false);
    setActive(NorthStrike, false);
    // The label keeps showing the end of the strike until the next tick.
    Percent -= kEnd;
    storePercent();
}

platform::Routine EnemyKingdoomSeeder::Broken() {
    co_await platform::wait(kBreakDelay);
    engine().remove(&object());
}

void EnemyKingdoomSeeder::onTriggerEnter(const platform::Collision& other) {
    if (other.tag() == "Builder")
        startRoutine("Broken");
}
