#pragma once

#include <string>

#include "platform/core/scene_player.h"

namespace platform {
class Engine;
}

// Plays the campaign loop headless through the game's own controls: the title's play control,
// a ride across the map to the first enemy point, its attack, the armory, the placement grid,
// the battle, the end panel's menu, and back on the map the founding of a village at the point
// whose battle was won. Every step says what it does; a step whose result does not show stops
// the run with what was expected, so a broken loop is found and named.
class Autoplay {
public:
    explicit Autoplay(platform::Engine& engine);
    // 0 when the whole loop was played, 1 when a step did not come about.
    int run();

private:
    bool step(const std::string& what, const std::function<bool()>& done, double seconds);
    bool press(const std::string& path);
    bool inScene(const std::string& name) const;
    bool enterBattle();
    bool armTroops();
    bool placeAndFight();
    bool backToTheMap();
    bool foundVillage();

    platform::Engine& engine_;
    platform::ScenePlayer player_;
    int stepNumber_ = 0;
    std::string battleScene_;
};
