#pragma once

#include <string>

#include "frontend/autoplay_driver.h"

// The autoplay in a battle scene: past the opening curtain, the armory when a troop worth
// buying is locked, an army chosen from the enemy formation placed cell by cell on the grid,
// the start, the amulet's spells cast while the fight lasts, and the end panel's way back to the
// campaign map.
class AutoplayBattle {
public:
    explicit AutoplayBattle(AutoplayDriver& driver) : d_(driver) {}

    enum class Outcome { Won, Lost, Failed };
    // Fights the battle whose scene is loading; `reserve` is the treasury the armory leaves.
    Outcome fight(int reserve);
    // The end panel's "Back to the map" (or the title and its Play); true on the map.
    bool backToTheMap();
    const std::string& scene() const { return scene_; }
    // The index in the level list of the battle fought, after any spying and sabotage.
    int level() const { return level_; }
    // Game time the map is given after the way back, before the next step.
    static constexpr double kMapSettles = 4.0;

private:
    bool ready();
    bool arm(int reserve);
    bool place();
    void castSpells();

    AutoplayDriver& d_;
    std::string scene_;
    int level_ = 0;
};
