#pragma once

namespace platform {
class StoredValues;
}

// Which enemy points the player may settle: a point opens for founding a village once a battle
// started from it has been won. The attack remembers its point and level index; the battle
// records the win for the point when it is won (battle/point_victory.h).
namespace campaign {

// Called when an attack leaves the map for its battle; a battle from no point (a number below 0)
// is remembered as no point, so it opens none.
void rememberAttack(platform::StoredValues& store, int pointNumber, int levelIndex);

// Answers whether the point's battle has ever been won. An attack left by an earlier version,
// which recorded nothing in the battle, still counts when "level" stands just past its index.
bool pointBattleWon(platform::StoredValues& store, int pointNumber);

}  // namespace campaign
