#pragma once

#include <string>
#include <vector>

// Chooses the player's army for a battle the way a player reads the enemy formation: a front of
// foot soldiers (spearmen against riders), riders when the enemy shoots a lot, and archers and
// wizards behind, spending the coins down to the start control's threshold.
namespace autoplay {

// What the enemy formation holds, counted from its unit names.
struct EnemyMix {
    int foot = 0, ranged = 0, riders = 0, mages = 0;
    int total() const { return foot + ranged + riders + mages; }
};
EnemyMix countEnemies(const std::vector<std::string>& unitNames);

enum class Role { Spear, Foot, Ranged, Rider, Mage };
// The role of a player's troop, from its name ("Spearman", "Fire wizard", ...).
Role roleOf(const std::string& troopName);

struct TroopOffer {
    int index = 0;
    std::string name;
    int cost = 0;        // coins a placed unit takes in battle
    int unlockGold = 0;  // treasury gold the armory asks
    bool unlocked = false;
};

// The locked troops worth buying now: the free ones, then the next ones in the armory's order
// whose price leaves `reserve` in the treasury.
std::vector<int> troopsToUnlock(const std::vector<TroopOffer>& offers, int treasury, int reserve);

// One troop per cell, `cellsFrontToBack` nearest to the enemy first; the returned list pairs
// an offer index with a cell. The coins left are at most `leaveAtMost` when the cells allow.
struct Placement {
    int troop = 0;
    int cell = 0;
};
std::vector<Placement> planArmy(const std::vector<TroopOffer>& offers, int coins,
                                const std::vector<int>& cellsFrontToBack, const EnemyMix& enemy,
                                int leaveAtMost);

}  // namespace autoplay
