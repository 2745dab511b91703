#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/widgets/label.h"

namespace platform {
class StoredValues;
}

namespace battle {

// The stored figures a battle changes, taken as it opens and again at its end.
struct BattleFigures {
    int money = 0;
    int kingdom = 0;
    int losses = 0;
    int deployed = 0;
    int killed = 0;
    int lost = 0;
    static BattleFigures read(const platform::StoredValues& store);
};

// What the end panels say a battle gave and cost. `villagePoint` is the map point whose win
// now lets the player found a village there, or -1.
std::string battleReport(const BattleFigures& before, const BattleFigures& after, int villagePoint);

// The end panels of a battle: a battle opened from the map offers only the controls that stay
// in the campaign (`campaignControls`), one of the level menu only the others (`menuControls`);
// while a panel shows, its figures label tells what the battle gave and cost.
class BattleReport : public platform::Behaviour {
    REALM_BEHAVIOUR(BattleReport)
public:
    std::vector<platform::ObjectRef> campaignControls;
    std::vector<platform::ObjectRef> menuControls;
    platform::Ref<platform::Label> victoryFigures;
    platform::Ref<platform::Label> defeatFigures;

    bool fromMap() const { return fromMap_; }

    void onStart() override;
    void onFrame() override;

private:
    bool fromMap_ = false;
    int attackPoint_ = -1;
    BattleFigures before_;
};

}  // namespace battle
