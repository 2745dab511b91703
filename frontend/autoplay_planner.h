#pragma once

#include <map>
#include <string>

#include "frontend/autoplay_campaign.h"

// What a player would do next on the campaign map, from what the campaign holds now and what
// this run has seen (battles lost at a point, upgrades no longer offered). Nothing of the plan
// is kept: a run that starts again plans from the store and the scene.
namespace autoplay {

// An invasion percent from which a player pays to keep the invasion off.
inline constexpr int kInvasionNear = 80;
// The load number that marks a point whose upgrade path is complete.
inline constexpr int kPathComplete = -1000;

enum class Action { Heal, Found, Tribute, Forge, RefillMana, Upgrade, Attack, Earn, Done };

struct Plan {
    Action action = Action::Done;
    const MapPoint* point = nullptr;
    std::string what;  // "attack Redmarsh (battle level 3)"
};

struct PlannerMemory {
    std::map<int, int> lostAt;  // point number → battles lost there
    // Point number → the map load it was last upgraded or refused on; an upgrade greys the
    // point's choices out until the next load.
    std::map<int, int> upgradedOnLoad;
    int mapLoads = 0;
    int paidOnLoad = -1;  // the map load a tribute or bought time was paid on
    int forgeTriedAtLevel = -1;
    int manaTriedAt = -100;  // step of the last refill that did not fill
    int lostInARow = 0;
};

struct PlannerInput {
    const CampaignView* view = nullptr;
    int highestInvasionPercent = 0;
    bool emptySlot = false;
    int upgradePrice = 150;
    int healPrice = 80;
    int step = 0;
};

Plan nextPlan(const PlannerInput& in, const PlannerMemory& memory);

}  // namespace autoplay
