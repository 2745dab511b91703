#pragma once

#include <string>

#include "frontend/autoplay_battle.h"
#include "frontend/autoplay_driver.h"
#include "frontend/autoplay_map.h"
#include "frontend/autoplay_planner.h"

namespace platform {
class Engine;
}

// Plays the whole campaign headless through the game's own controls, from whatever the data
// folder holds: the title's Play, then step after step on the map (heal, found, pay, forge,
// refill, upgrade, attack) and the battles they open, until every seat of the enemy kingdoms
// is the player's, the win summary and "End screen". Each step prints the kingdom's figures and
// the progress; the game saves as it goes, so a run killed at any moment goes on from there when
// started again. A step whose result does not come about stops the run naming it.
class Autoplay {
public:
    struct Options {
        // Stop once this many seats are taken; 0 plays to the end.
        int untilSeats = 0;
    };
    Autoplay(platform::Engine& engine, Options options);
    // 0 when the campaign (or the part asked for) was played, 1 when a step did not come about.
    int run();

    // Battles a run may lose before it gives up on the campaign.
    static constexpr int kMostDefeats = 12;
    static constexpr int kMostSteps = 600;

private:
    bool playStep(const autoplay::Plan& plan);
    bool attack(const autoplay::MapPoint& point);
    // The totals, kill ratio, score and rank the map's war record shows after a battle.
    void logWarRecord(const autoplay::MapPoint& point);
    bool finish();
    int failed();
    autoplay::PlannerInput plannerInput(const autoplay::CampaignView& view) const;

    platform::Engine& engine_;
    Options options_;
    AutoplayDriver driver_;
    AutoplayMap map_;
    AutoplayBattle battle_;
    autoplay::PlannerMemory memory_;
    int stepNumber_ = 0;
    int defeats_ = 0;
    std::string current_;
};
