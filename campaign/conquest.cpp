#include "campaign/conquest.h"

#include <limits>

#include "platform/store/stored_values.h"
#include "state/saturating.h"
#include "state/stored_keys.h"

namespace campaign {

namespace keys = state::keys;

void rememberAttack(platform::StoredValues& store, int pointNumber, int levelIndex) {
    // A battle from no point (an enemy army on the road) must not count for the point attacked
    // before it.
    if (pointNumber < 0)
        pointNumber = -1;
    store.writeInt(keys::AttackPoint, pointNumber);
    store.writeInt(keys::AttackLevel, levelIndex);
}

bool pointBattleWon(platform::StoredValues& store, int pointNumber) {
    if (pointNumber < 0)
        return false;
    std::string wonKey = keys::pointWon(pointNumber);
    if (store.readInt(wonKey, 0) == 1)
        return true;
    bool lastAttack = store.readInt(keys::AttackPoint, -1) == pointNumber;
    int attackLevel = store.readInt(keys::AttackLevel, -1);
    // Earlier versions: a victory wrote "level" = index + 1 and nothing else.
    if (lastAttack && attackLevel >= 0 &&
        store.readInt(keys::Level, 0) == state::saturatingAdd(attackLevel, 1) &&
        attackLevel < std::numeric_limits<int>::max()) {
        store.writeInt(wonKey, 1);
        return true;
    }
    return false;
}

}  // namespace campaign
