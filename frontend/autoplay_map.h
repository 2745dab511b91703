#pragma once

#include <string>

#include "frontend/autoplay_campaign.h"
#include "frontend/autoplay_driver.h"

// The autoplay on the campaign map: riding the hero to a point in taps on the ground it can
// see, round walls, water and forests, closing what opens on the road; and the
// point panel's and the top bar's controls: attack, found, upgrade, heal, refill mana, pay a
// tribute, forge a spell, catch a supply carrier.
class AutoplayMap {
public:
    explicit AutoplayMap(AutoplayDriver& driver) : d_(driver) {}

    // Opens the campaign from the first scene of the build list (the title's play control).
    bool openFromTitle();
    // Rides to the point until its panel is open for it.
    bool rideTo(const autoplay::MapPoint& point);
    // Spying and sabotage as the treasury and the mana allow, then the attack; true once the
    // battle's scene is loading.
    bool attack(const autoplay::MapPoint& point, bool weakenFirst);
    bool foundVillage(const autoplay::MapPoint& point);
    // The next upgrade of an own point's path: placed, not now (greyed until the next load, or
    // too dear), or none left on its path.
    enum class Upgrade { Placed, NotNow, Complete };
    Upgrade upgrade(const autoplay::MapPoint& point);
    bool heal();
    bool refillMana();
    // When an invasion percent is at `threshold` or more: a tribute to that kingdom, or time
    // bought from all; says what was paid, empty when nothing was.
    std::string meetInvasion(int threshold);
    // The first empty amulet slot forged from the best runes open; false when none was forged.
    bool forgeSpell();
    // Rides after a supply carrier within reach; true when one was caught.
    bool catchSupplyCarrier(double reach);
    // Presses Victory! and reads the summary's war record into the log.
    bool showWinSummary(std::string& totals);
    // The price of a founding or an upgrade control: the village manager it calls.
    int priceOf(const std::string& controlPath) const;

private:
    bool rideToward(platform::Vec3 target, const std::function<bool()>& arrived, double seconds);
    bool closeInterruptions(int keepPointNumber);
    bool rideAlongRoute(platform::Vec3 target, const std::function<bool()>& arrived);
    platform::Vec3 heroPosition() const;
    // Whether the main camera's ray to the ground point meets nothing on the way.
    bool seenOnTheGround(platform::Vec3 at) const;
    bool panelFor(int pointNumber) const;

    AutoplayDriver& d_;
};
