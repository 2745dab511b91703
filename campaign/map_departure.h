#pragma once

namespace platform {
class Engine;
class StoredValues;
}  // namespace platform

// Leaving the map for a battle: the battle learns that it belongs to the campaign.
namespace campaign {

// Writes "MapBattle" 1.
void leaveMapForBattle(platform::Engine& engine);

// Whether the battle being fought was opened from the map. Stores of earlier versions know
// only the attacked point.
bool foughtFromMap(const platform::StoredValues& store);

// Going back from a battle that was never started: the attack that opened it is forgotten, so
// that the point counts as not attacked and nothing of its conquest is settled by it.
void cancelMapBattle(platform::StoredValues& store);

}  // namespace campaign
