#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/widgets/label.h"

// The map's notice of what to do next, in a player's words, read from the stored figures and
// the territory points as they stand: it shows at every load (the map reloads after each
// battle), follows the progress while it shows, and a tap closes it until the next load.
namespace campaign {

// What the choice of the next step looks at.
struct Progress {
    int pointsHeld = 0;
    std::string wonNotFounded;  // a point whose battle is won but holds no village yet
    std::string notUpgraded;    // an own village with no upgrade yet, when the coins pay one
    bool spellForged = false;   // any amulet slot holds a spell
    int injured = 0;
    int seats = 0, seatsTaken = 0;
    std::string nextPoint;   // the easiest battle not won yet, or ""
    std::string nextSeatOf;  // the kingdom whose seat it is, or "" for a plain point
};

std::string nextStepText(const Progress& progress);
// The kingdom of an EnemyTip: "North", "Undead lands", "Orcs", "Elves", "Rebels".
const char* kingdomName(int tip);

}  // namespace campaign

class NextStepHint : public platform::Behaviour {
    REALM_BEHAVIOUR(NextStepHint)
public:
    // The notice (shown, hidden, and closed by a tap) and its text.
    platform::ObjectRef Notice;
    platform::Ref<platform::Label> Text;
    // The least an upgrade costs: below it the notice does not send the player to upgrade.
    int UpgradePrice = 150;

    // The villages found again and the won battles recorded settle in the load's first
    // moments; the notice waits for them instead of showing a step already done.
    static constexpr double kSettleDelay = 0.75;
    static constexpr double kRefreshPeriod = 1.0;

    campaign::Progress readProgress() const;
    void Refresh();
    void Close();

    void onStart() override;

private:
    bool closed_ = false;
};
