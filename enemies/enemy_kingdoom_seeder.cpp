#include "enemies/enemy_kingdoom_seeder.h"

#include <algorithm>
#include <cmath>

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
        .field("thisTransform", &EnemyKingdoomSeeder::thisTransform)
        .field("StrikeRow", &EnemyKingdoomSeeder::StrikeRow)
        .field("StrikeBoard", &EnemyKingdoomSeeder::StrikeBoard)
        .field("StrikeText", &EnemyKingdoomSeeder::StrikeText);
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

double EnemyKingdoomSeeder::secondsToStrike() const {
    double ticks = (kStrike - Percent) / kStep;
    return std::max(0.0, ticks * kTickPeriod - (engine().clock().time() - lastTick_));
}

void EnemyKingdoomSeeder::showStrikeRow(bool shown) {
    if (StrikeRow.get() && StrikeRow->activeSelf() != shown)
        setActive(StrikeRow, shown);
    platform::Object* board = StrikeBoard.get();
    if (!board)
        return;
    // The rows are the row's siblings: the camps of every kingdom still standing.
    platform::Object* row = StrikeRow.get();
    platform::Object* rows = row ? row->parent() : nullptr;
    bool any = false;
    if (rows)
        for (const platform::ObjectRef& other : rows->children())
            any = any || (other.get() && other.get()->activeSelf());
    if (board->activeSelf() != any)
        board->setActive(any);
}

void EnemyKingdoomSeeder::onFrame() {
    bool shown = preparing();
    int seconds = shown ? static_cast<int>(std::ceil(secondsToStrike())) : -1;
    if (seconds != shownSeconds_ && shown)
        if (platform::Label* l = StrikeText.get())
            l->text = "strike in " + std::to_string(seconds) + " s";
    shownSeconds_ = seconds;
    // Every frame: a panel that kept the board hidden while it showed may have let it go.
    showStrikeRow(shown);
}

void EnemyKingdoomSeeder::onCreated() {
    repeat("AddPoint", kTickPeriod, kTickPeriod);
    lastTick_ = engine().clock().time();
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
    lastTick_ = engine().clock().time();
    Percent += kStep;
    storePercent();
    showPercent(false);
    // Each test reads the value anew: at 90 the strike's markers are set and then undone.
    if (Percent == kPrepare) {
        setActive(NorthStrike, false);
        setActive(NorthStrikePrepare, true);
    }
    if (Percent == kStrike)
        startRoutine(EnemySpawn(), "EnemySpawn");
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
    // A camp that is gone prepares nothing.
    showStrikeRow(false);
    engine().remove(&object());
}

void EnemyKingdoomSeeder::onTriggerEnter(const platform::Collision& other) {
    if (other.tag() == "Builder")
        startRoutine("Broken");
}
