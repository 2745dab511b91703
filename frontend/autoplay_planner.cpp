#include "frontend/autoplay_planner.h"

#include <algorithm>

namespace autoplay {

namespace {

// Coins a player keeps back for healing after a battle and for the next village.
constexpr int kReserve = 300;
constexpr int kManaLow = 60;
// After this many battles lost at one point a player tries another one first.
constexpr int kLossesBeforeElsewhere = 2;

const MapPoint* nextTarget(const CampaignView& view, const PlannerMemory& memory) {
    const MapPoint* best = nullptr;
    auto worse = [&](const MapPoint& a, const MapPoint& b) {
        // Points lost at too often wait behind the others, then the easier battle, then the
        // lower number.
        auto tooOften = [&](const MapPoint& p) {
            auto it = memory.lostAt.find(p.number);
            return it != memory.lostAt.end() && it->second >= kLossesBeforeElsewhere;
        };
        bool la = tooOften(a), lb = tooOften(b);
        if (la != lb)
            return la > lb;
        if (a.level != b.level)
            return a.level > b.level;
        return a.number > b.number;
    };
    for (const MapPoint& p : view.points)
        if (!p.held && !p.won && (!best || worse(*best, p)))
            best = &p;
    return best;
}

}  // namespace

Plan nextPlan(const PlannerInput& in, const PlannerMemory& memory) {
    const CampaignView& view = *in.view;
    const KingdomFigures& f = view.figures;
    Plan plan;
    if (view.seats() > 0 && view.seatsTaken() == view.seats()) {
        plan.what = "every seat is taken";
        return plan;
    }
    if (f.injury > 0 && f.treasury >= in.healPrice) {
        plan.action = Action::Heal;
        plan.what = "heal the injured army (" + std::to_string(f.injury) + ")";
        return plan;
    }
    for (const MapPoint& p : view.points)
        if (p.won && !p.held) {
            plan.action = Action::Found;
            plan.point = &p;
            plan.what = "found a village at " + p.name;
            return plan;
        }
    if (in.highestInvasionPercent >= kInvasionNear && memory.paidOnLoad != memory.mapLoads) {
        plan.action = Action::Tribute;
        plan.what = "pay to keep an invasion off: it is near (" +
                    std::to_string(in.highestInvasionPercent) + "%)";
        return plan;
    }
    if (in.emptySlot && memory.forgeTriedAtLevel != f.level) {
        plan.action = Action::Forge;
        plan.what = "forge a spell in the amulet";
        return plan;
    }
    if (f.mana < kManaLow && memory.manaTriedAt < in.step - 3) {
        plan.action = Action::RefillMana;
        plan.what = "refill mana at the well";
        return plan;
    }
    // Coins near the ceiling are lost to the taxes: a player builds with them.
    bool rich = f.treasury >= std::max(in.upgradePrice + kReserve, f.ceiling * 3 / 4);
    if (rich || memory.lostInARow > 0)
        for (const MapPoint& p : view.points)
            if (p.held && !p.seat && f.treasury >= in.upgradePrice + kReserve / 2 &&
                (!memory.upgradedOnLoad.count(p.number) ||
                 (memory.upgradedOnLoad.at(p.number) != memory.mapLoads &&
                  memory.upgradedOnLoad.at(p.number) != kPathComplete))) {
                plan.action = Action::Upgrade;
                plan.point = &p;
                plan.what = "upgrade " + p.name;
                return plan;
            }
    const MapPoint* target = nextTarget(view, memory);
    if (!target)
        return plan;
    // A fifth of the army injured is a battle fought short: the taxes pay its healing first.
    if (f.injury * 5 > f.strength) {
        plan.action = Action::Earn;
        plan.what = "wait for the taxes to heal the army before the next attack";
        return plan;
    }
    if (memory.lostInARow > 0 && f.treasury < kReserve) {
        plan.action = Action::Earn;
        plan.what = "wait for the taxes before the next attack";
        return plan;
    }
    plan.action = Action::Attack;
    plan.point = target;
    plan.what = "attack " + target->name + " (battle level " + std::to_string(target->level + 1) +
                (target->seat ? ", the seat of its kingdom" : "") + ")";
    return plan;
}

}  // namespace autoplay
