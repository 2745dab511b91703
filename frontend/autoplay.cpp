#include "frontend/autoplay.h"

#include <algorithm>
#include <cstdio>

#include "enemies/supply_enemy.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/stored_values.h"
#include "state/kingdoom.h"
#include "state/number_text.h"
#include "state/stored_keys.h"
#include "stats/info_tab_s.h"

using autoplay::Action;

namespace {
// A carrier this near the hero is worth the ride.
constexpr double kCarrierReach = 30;
// The treasury the armory leaves for healing and the next village.
constexpr int kArmoryReserve = 300;

struct WarTotals {
    int killed = 0, lost = 0;
};

WarTotals warTotals(platform::Engine& engine) {
    auto& store = engine.store();
    return {store.readInt(state::keys::EnemiesKilled, 0), store.readInt(state::keys::UnitLost, 0)};
}

// Two decimals, so a balance report can read the ratio back.
std::string ratioText(float ratio) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(ratio));
    return text;
}
}  // namespace

// The header declares driver_ ahead of map_ and battle_, and members are built in that order, so
// both receive a finished driver.
Autoplay::Autoplay(platform::Engine& engine, Options options)
    : engine_(engine), options_(options), driver_(engine), map_(driver_), battle_(driver_) {}

int Autoplay::failed() {
    platform::log::error("autoplay: step " + std::to_string(stepNumber_) + " (" + current_ +
                         ") did not come about: " + driver_.failure() + "; the log above says " +
                         "what the game did, and running the autoplay again on the same data " +
                         "folder goes on from here");
    return 1;
}

autoplay::PlannerInput Autoplay::plannerInput(const autoplay::CampaignView& view) const {
    auto& store = engine_.store();
    autoplay::PlannerInput in;
    in.view = &view;
    // The planner sees just the worst threat: percents of 10, 45, 0 and 80 give 80.
    for (const char* key : {state::keys::Percent, state::keys::NPercent, state::keys::EPercent,
                            state::keys::OPercent})
        in.highestInvasionPercent = std::max(in.highestInvasionPercent, store.readInt(key, 0));
    // One empty slot is enough, and a slot whose key was never written reads as 0 and counts as
    // empty.
    for (char slot : {'A', 'B', 'C'})
        in.emptySlot |= store.readInt(state::keys::slotMagic(slot), 0) == 0;
    in.upgradePrice = std::max(1, map_.priceOf("Canvas/Point panel/MilitaButt"));
    in.healPrice = Kingdoom::kHealPriceA;
    in.step = stepNumber_;
    return in;
}

int Autoplay::run() {
    current_ = "open the campaign from the title";
    platform::log::info("autoplay: " + current_);
    if (!map_.openFromTitle())
        return failed();
    // Attempts in memory_ are stamped with this number, so each opening of the map has to raise
    // it.
    ++memory_.mapLoads;
    while (stepNumber_ < kMostSteps) {
        if (!driver_.inScene("Campaing")) {
            current_ = "open the campaign from the title again";
            if (!map_.openFromTitle())
                return failed();
            ++memory_.mapLoads;
        }
        autoplay::CampaignView view = autoplay::readCampaign(engine_);
        // Checked before planning, so a run that already holds enough seats stops without taking a
        // step.
        if (options_.untilSeats > 0 && view.seatsTaken() >= options_.untilSeats) {
            platform::log::info("autoplay: stopped as asked after " +
                                std::to_string(view.seatsTaken()) + " seats | " + view.summary());
            return 0;
        }
        autoplay::Plan plan = autoplay::nextPlan(plannerInput(view), memory_);
        bool carrier = false;
        // Without a hero no carrier counts as near; with one, a distance of 29 does and exactly 30
        // does not.
        for (SupplyEnemy* c : engine_.findAll<SupplyEnemy>())
            if (platform::Object* hero = engine_.findWithTag("Player"))
                carrier |= (c->transform().position() - hero->transform().position()).length() <
                           kCarrierReach;
        // A near carrier displaces every plan but the end of the campaign. The new plan has no
        // point, so the carrier branch below must continue before playStep is reached.
        if (carrier && plan.action != Action::Done)
            plan = {Action::Earn, nullptr, "catch the supply carrier on the road"};
        ++stepNumber_;
        current_ = plan.what;
        platform::log::info("autoplay: step " + std::to_string(stepNumber_) + ": " + plan.what +
                            " | " + view.summary());
        if (plan.action == Action::Done)
            return finish() ? 0 : failed();
        // A carrier that gets away does not stop the run: the step is spent and the next pass
        // plans afresh.
        if (carrier) {
            int money = engine_.store().readInt(state::keys::Money, 0);
            bool caught = map_.catchSupplyCarrier(kCarrierReach);
            platform::log::info(
                caught ? "autoplay: the carrier is caught: treasury " + std::to_string(money) +
                             " -> " + std::to_string(engine_.store().readInt(state::keys::Money, 0))
                       : std::string("autoplay: the carrier got away"));
            continue;
        }
        if (!playStep(plan))
            return failed();
    }
    driver_.fail("the campaign is won within " + std::to_string(kMostSteps) + " steps");
    return failed();
}

// False stops the whole run, so a step that may rightly achieve nothing, such as a forge without a
// spell, still returns true. Found, Upgrade and Attack dereference plan.point, so their plans must
// carry one.
bool Autoplay::playStep(const autoplay::Plan& plan) {
    switch (plan.action) {
        case Action::Heal:
            return map_.heal();
        case Action::Found:
            return map_.foundVillage(*plan.point);
        case Action::Tribute: {
            // Stamped before the outcome is known, so an attempt the treasury could not pay also
            // counts for this load.
            memory_.paidOnLoad = memory_.mapLoads;
            std::string paid = map_.meetInvasion(autoplay::kInvasionNear);
            platform::log::info(paid.empty() ? std::string("autoplay: the treasury pays neither "
                                                           "tribute nor time; the invasion comes")
                                             : "autoplay: paid " + paid);
            return true;
        }
        case Action::Forge:
            // Noted ahead of the forging, so the attempt is remembered whether or not a spell
            // comes of it.
            memory_.forgeTriedAtLevel = autoplay::readCampaign(engine_).figures.level;
            if (!map_.forgeSpell()) {
                // The driver's failure text tells a step that went wrong from runes that simply
                // make no spell.
                if (!driver_.failure().empty())
                    return false;
                platform::log::info("autoplay: no spell forged; the open runes make none yet");
            }
            return true;
        case Action::RefillMana:
            // A refusal is noted by step number and ends the run only if the driver holds a
            // failure.
            if (!map_.refillMana())
                memory_.manaTriedAt = stepNumber_;
            return driver_.failure().empty();
        case Action::Upgrade: {
            // Marks the point as tried on this load; a complete path replaces the mark with
            // kPathComplete, while NotNow leaves it.
            memory_.upgradedOnLoad[plan.point->number] = memory_.mapLoads;
            auto done = map_.upgrade(*plan.point);
            if (done == AutoplayMap::Upgrade::Complete) {
                memory_.upgradedOnLoad[plan.point->number] = autoplay::kPathComplete;
                platform::log::info("autoplay: " + plan.point->name +
                                    " has every upgrade of its path");
            } else if (done == AutoplayMap::Upgrade::NotNow) {
                platform::log::info("autoplay: " + plan.point->name +
                                    " offers no upgrade the treasury pays now");
            }
            return driver_.failure().empty();
        }
        case Action::Attack:
            return attack(*plan.point);
        case Action::Earn:
            driver_.wait(Kingdoom::kTaxPeriod * 2);
            return true;
        case Action::Done:
            return true;
    }
    return true;
}

bool Autoplay::attack(const autoplay::MapPoint& point) {
    int lost = memory_.lostAt.count(point.number) ? memory_.lostAt[point.number] : 0;
    WarTotals before = warTotals(engine_);
    if (!map_.attack(point, lost > 0 || point.level >= 2))
        return false;
    auto outcome = battle_.fight(kArmoryReserve);
    if (outcome == AutoplayBattle::Outcome::Failed)
        return false;
    WarTotals after = warTotals(engine_);
    int killed = after.killed - before.killed, fallen = after.lost - before.lost;
    std::string record = " (battle level " + std::to_string(battle_.level() + 1) +
                         "): " + std::to_string(killed) + " enemies killed, " +
                         std::to_string(fallen) + " units lost, kill ratio " +
                         ratioText(InfoTabS::killRatio(killed, fallen));
    if (outcome == AutoplayBattle::Outcome::Won) {
        platform::log::info("autoplay: the battle of " + point.name + " in '" + battle_.scene() +
                            "' is won" + record);
        memory_.lostInARow = 0;
    } else {
        ++defeats_;
        ++memory_.lostAt[point.number];
        ++memory_.lostInARow;
        platform::log::info("autoplay: the battle of " + point.name + " in '" + battle_.scene() +
                            "' is lost" + record + " (" + std::to_string(defeats_) +
                            " lost so far); heal, build and come back stronger");
        if (defeats_ >= kMostDefeats) {
            driver_.fail("the campaign is won within " + std::to_string(kMostDefeats) +
                         " lost battles; the last was at " + point.name + " (battle level " +
                         std::to_string(point.level + 1) + ", lost there " +
                         std::to_string(memory_.lostAt[point.number]) + " times)");
            return false;
        }
    }
    ++memory_.mapLoads;
    if (!battle_.backToTheMap())
        return false;
    logWarRecord(point);
    return true;
}

void Autoplay::logWarRecord(const autoplay::MapPoint& point) {
    auto* record = engine_.findFirst<InfoTabS>(true);
    if (!record) {
        platform::log::warning(
            "autoplay: the map has no war record (InfoTabS), so the rank after "
            "the battle of " +
            point.name + " is not known; check the realm panel of 'Campaing'");
        return;
    }
    // The map works its rank out a few seconds after it loads.
    constexpr double kRankWorkedOut = InfoTabS::kStatsDelay + InfoTabS::kScoreDelay +
                                      InfoTabS::kRankDelay + InfoTabS::kFinishDelay;
    driver_.wait(std::max(0.0, kRankWorkedOut + 0.2 - AutoplayBattle::kMapSettles));
    platform::log::info(
        "autoplay: war record after the battle of " + point.name + ": " +
        std::to_string(record->EnemiesKilled) + " enemies killed, " +
        std::to_string(record->UnitLost) + " units lost, kill ratio " +
        ratioText(record->KillRatio) + ", score " + state::numberText(record->Score, false) +
        ", rank " + state::numberText(record->Rank, false) + " | battles won " +
        std::to_string(record->BattleWin) + ", lost " + std::to_string(record->BattleLost));
}

// Renames current_ between its two stages, so that failed() reports the one that did not come
// about.
bool Autoplay::finish() {
    std::string totals;
    current_ = "open the win summary";
    if (!map_.showWinSummary(totals))
        return false;
    platform::log::info("autoplay: the campaign is won | " + totals);
    current_ = "open 'End screen' from the win summary";
    if (!driver_.press("Canvas/Realm panel/Close summary/End campaign")) {
        driver_.fail("the win summary offers the way to the end of the campaign");
        return false;
    }
    if (!driver_.expect(
            "'End screen' opens", [&] { return driver_.inScene("End screen"); }, 3))
        return false;
    platform::log::info("autoplay: 'End screen' shows; the campaign is played to its end in " +
                        std::to_string(stepNumber_) + " steps");
    return true;
}
