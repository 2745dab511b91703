#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"

namespace platform {
class Engine;
}

// The campaign as the autoplay sees it at one moment: the map's territory points as the scene
// holds them (whose, which seat, which battle) and the kingdom's figures from the stored values.
// Read afresh before every step, so a run that starts on an old data folder plans from there.
namespace autoplay {

struct MapPoint {
    std::string name;
    int number = 0;
    int kingdom = 0;  // the point's EnemyTip
    int seat = 0;     // 1 … 4 for the seat of an enemy kingdom, else 0
    int level = 0;    // the battle's index in the level list
    int recommended = 0;
    platform::Vec3 position;
    bool held = false;
    bool won = false;
};

struct KingdomFigures {
    int treasury = 0, ceiling = 0, strength = 0, level = 0, mana = 0, injury = 0;
};

struct CampaignView {
    std::vector<MapPoint> points;
    KingdomFigures figures;
    bool onTheMap = false;

    int held() const;
    int seatsTaken() const;
    int seats() const;
    const MapPoint* byNumber(int number) const;
    // "treasury 340, strength 1400, level 1, mana 35 | points held 2 of 15, seats 0 of 4"
    std::string summary() const;
};

// On the map it reads the scene's points; elsewhere only the stored figures.
CampaignView readCampaign(platform::Engine& engine);

}  // namespace autoplay
