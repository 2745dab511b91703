/*
 * Reads the stored attack, where -1 or a missing key means none; on a level match it marks the
 * point with 1 and resets AttackPoint.
 */
#include "battle/point_victory.h"

#include "platform/store/stored_values.h"
#include "state/stored_keys.h"

namespace battle {

namespace keys = state::keys;

void recordPointVictory(platform::StoredValues& store, int wonLevelIndex) {
    int point = store.readInt(keys::AttackPoint, -1);
    if (point < 0 || store.readInt(keys::AttackLevel, -1) != wonLevelIndex)
        return;
    store.writeInt(keys::pointWon(point), 1);
    store.writeInt(keys::AttackPoint, -1);
}

}  // namespace battle
