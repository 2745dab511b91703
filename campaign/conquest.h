#pragma once

namespace platform {
class StoredValues;
}

// Which enemy points the player may settle: a point opens for founding a village once a battle
// started from it has been won. The battle itself only raises "level", so the attack remembers
// its point and level index, and the map reads the outcome back after the battle.
namespace campaign {

// Called when an attack leaves the map for its battle; a battle from no point (a number below 0)
// is remembered as no point, so it opens none.
void rememberAttack(platform::StoredValues& store, int pointNumber, int levelIndex);

// Records a won battle of the last attack (when "level" moved past its index) and answers
// whether the point's battle has ever been won.
bool pointBattleWon(platform::StoredValues& store, int pointNumber);

}  // namespace campaign
