/*
 * Keeps one stored counter: it is loaded at start, and each operation adds its step and writes the
 * total straight back under the same key.
 */
#include "enemies/enemy_kingdoms.h"

#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "state/stored_keys.h"

REALM_DESCRIBE(EnemyKingdoms) {
    type.field("Kingdom1", &EnemyKingdoms::Kingdom1);
    type.operation("AddEnemyPower1", &EnemyKingdoms::AddEnemyPower1)
        .operation("AddEnemyPower2", &EnemyKingdoms::AddEnemyPower2);
}

void EnemyKingdoms::onStart() {
    Kingdom1 = engine().store().readInt(state::keys::Kingdom1, 0);
}

void EnemyKingdoms::AddEnemyPower1() {
    Kingdom1 += 1;
    engine().store().writeInt(state::keys::Kingdom1, Kingdom1);
}

// Adds to the same counter as AddEnemyPower1(), so 5 becomes 7 here and 6 there.
void EnemyKingdoms::AddEnemyPower2() {
    Kingdom1 += 2;
    engine().store().writeInt(state::keys::Kingdom1, Kingdom1);
}
