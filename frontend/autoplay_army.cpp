#include "frontend/autoplay_army.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace autoplay {

namespace {

bool has(const std::string& text, const char* word) {
    return text.find(word) != std::string::npos;
}

const TroopOffer* cheapest(const std::vector<const TroopOffer*>& list) {
    const TroopOffer* best = nullptr;
    for (const TroopOffer* t : list)
        if (!best || t->cost < best->cost)
            best = t;
    return best;
}

const TroopOffer* dearest(const std::vector<const TroopOffer*>& list, int within) {
    const TroopOffer* best = nullptr;
    for (const TroopOffer* t : list)
        if (t->cost <= within && (!best || t->cost > best->cost))
            best = t;
    return best;
}

}  // namespace

EnemyMix countEnemies(const std::vector<std::string>& unitNames) {
    EnemyMix mix;
    for (const std::string& name : unitNames) {
        if (name.empty())
            continue;
        if (has(name, "archer") || has(name, "crossbow") || has(name, "Archer"))
            ++mix.ranged;
        else if (has(name, "rider") || has(name, "Rider") || has(name, "cavalry"))
            ++mix.riders;
        else if (has(name, "mage") || has(name, "wizard") || has(name, "shaman"))
            ++mix.mages;
        else
            ++mix.foot;
    }
    return mix;
}

Role roleOf(const std::string& troopName) {
    if (has(troopName, "wizard") || has(troopName, "Wizard") || has(troopName, "mage"))
        return Role::Mage;
    if (has(troopName, "Archer") || has(troopName, "archer") || has(troopName, "bow"))
        return Role::Ranged;
    if (has(troopName, "Cavalry") || has(troopName, "rider") || has(troopName, "Knight"))
        return Role::Rider;
    if (has(troopName, "Spear") || has(troopName, "spear") || has(troopName, "Pike"))
        return Role::Spear;
    return Role::Foot;
}

std::vector<int> troopsToUnlock(const std::vector<TroopOffer>& offers, int treasury, int reserve) {
    std::vector<int> out;
    for (const TroopOffer& t : offers) {
        if (t.unlocked)
            continue;
        if (t.unlockGold == 0) {
            out.push_back(t.index);
        } else if (treasury - t.unlockGold >= reserve) {
            treasury -= t.unlockGold;
            out.push_back(t.index);
        } else {
            // The armory sells in its order: the next troop waits for the treasury.
            break;
        }
    }
    return out;
}

std::vector<Placement> planArmy(const std::vector<TroopOffer>& offers, int coins,
                                const std::vector<int>& cellsFrontToBack, const EnemyMix& enemy,
                                int leaveAtMost) {
    std::map<Role, std::vector<const TroopOffer*>> byRole;
    std::vector<const TroopOffer*> all;
    for (const TroopOffer& t : offers)
        if (t.unlocked && t.cost > 0) {
            byRole[roleOf(t.name)].push_back(&t);
            all.push_back(&t);
        }
    std::vector<Placement> out;
    const TroopOffer* cheapestAll = cheapest(all);
    if (!cheapestAll || cellsFrontToBack.empty())
        return out;

    // Shares of the coins by role; what a role cannot use goes to the front line.
    int total = std::max(1, enemy.total());
    double rangedShare = byRole.count(Role::Ranged) ? 0.25 : 0;
    double mageShare = byRole.count(Role::Mage) ? 0.2 : 0;
    double riderShare = byRole.count(Role::Rider) ? (enemy.ranged * 2 > total ? 0.3 : 0.15) : 0;
    double spearShare = byRole.count(Role::Spear) ? (enemy.riders * 4 > total ? 0.4 : 0.15) : 0;
    if (!byRole.count(Role::Foot)) {
        spearShare += 0.3;
    }
    struct Part {
        Role role;
        double share;
    };
    // Front to back: spears and swords hold the line, riders at its end, shooters behind.
    std::vector<Part> parts = {{Role::Spear, spearShare},
                               {Role::Foot, 0},
                               {Role::Rider, riderShare},
                               {Role::Ranged, rangedShare},
                               {Role::Mage, mageShare}};
    double fixed = spearShare + riderShare + rangedShare + mageShare;
    if (byRole.count(Role::Foot))
        parts[1].share = std::max(0.0, 1.0 - fixed);
    size_t cell = 0;
    int left = coins;
    for (const Part& part : parts) {
        auto it = byRole.find(part.role);
        if (it == byRole.end() || part.share <= 0)
            continue;
        int budget = static_cast<int>(coins * part.share);
        // Each role also gets its share of the cells, so scarce cells still hold the mix.
        size_t cellsForPart =
            cell + static_cast<size_t>(std::ceil(part.share * cellsFrontToBack.size()));
        // The dearest troop of a role that the coins allow (the better unit of its kind).
        while (cell < std::min(cellsForPart, cellsFrontToBack.size())) {
            const TroopOffer* t = dearest(it->second, std::min(budget, left));
            if (!t)
                break;
            out.push_back({t->index, cellsFrontToBack[cell++]});
            budget -= t->cost;
            left -= t->cost;
        }
    }
    // Whatever is left fills the remaining cells with the dearest troop it still buys.
    while (cell < cellsFrontToBack.size() && left >= cheapestAll->cost) {
        const TroopOffer* t =
            left - cheapestAll->cost > leaveAtMost ? dearest(all, left) : cheapestAll;
        // Prefer the front line's troop while it keeps the start within reach.
        out.push_back({t->index, cellsFrontToBack[cell++]});
        left -= t->cost;
    }
    // Out of cells with too many coins left: swap cheap units for dearer ones.
    for (Placement& p : out) {
        if (left <= leaveAtMost)
            break;
        const TroopOffer& now = offers[static_cast<size_t>(p.troop)];
        Role role = roleOf(now.name);
        // The front line stays a line of fighters: riders, not wizards, take its cells.
        bool front = role == Role::Spear || role == Role::Foot;
        const TroopOffer* better = front && byRole.count(Role::Rider)
                                       ? dearest(byRole[Role::Rider], now.cost + left)
                                       : dearest(all, now.cost + left);
        if (better && better->cost > now.cost) {
            left -= better->cost - now.cost;
            p.troop = better->index;
        }
    }
    return out;
}

}  // namespace autoplay
