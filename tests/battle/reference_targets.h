/*
 * Works out slowly and directly which target a unit should choose, for tests to compare with the
 * game's own choice. It changes nothing in the unit: the raised ally limit comes back in the
 * result. A caller must ask before the unit searches, since that search may raise the limit this
 * one starts from.
 */
#pragma once

#include <vector>

#include "battle/archer.h"
#include "battle/unit.h"
#include "platform/core/engine.h"

namespace battle_test {

// The target choice rules as plainly as they can be written: scans of every tagged object,
// passes that drop rejected candidates one by one. The game's TargetIndex must agree with it.
struct ReferenceChoice {
    platform::Object* target = nullptr;
    int maxAlliesPerEnemy = 1;
    bool gaveUp = false;
};

inline ReferenceChoice referenceChoice(platform::Engine& engine, const battle::Unit& unit) {
    ReferenceChoice out;
    out.maxAlliesPerEnemy = unit.maxAlliesPerEnemy;
    std::vector<platform::Object*> all = engine.findAllWithTag(unit.attackTag);
    platform::Vec3 from = unit.transform().position();
    auto nearestOf = [&](const std::vector<platform::Object*>& list) -> platform::Object* {
        platform::Object* best = nullptr;
        float bestDistance = 0;
        for (platform::Object* o : list) {
            float d = platform::distance(o->transform().position(), from);
            // Strictly nearer wins, so at equal distance the first in tag order stays.
            if (!best || d < bestDistance) {
                best = o;
                bestDistance = d;
            }
        }
        return best;
    };
    if (!unit.spread) {
        out.target = nearestOf(all);
        return out;
    }
    auto canAttack = [&](platform::Object* target) {
        int allies = 0;
        for (platform::Object* o : engine.findAllWithTag(unit.tag())) {
            auto* u = o->getComponent<battle::Unit>();
            // Archers do not count as allies; a unit that already has this target counts, the
            // asking one included.
            if (u && u->currentTarget.get() == target && !o->getComponent<battle::Archer>())
                ++allies;
        }
        return allies < out.maxAlliesPerEnemy;
    };
    std::vector<platform::Object*> candidates = all;
    platform::Object* lastRejected = nullptr;
    for (int pass = 0; pass < 300; ++pass) {
        for (size_t rep = 0; rep < all.size(); ++rep) {
            platform::Object* pick = nearestOf(candidates);
            if (!pick)
                pick = lastRejected;
            if (pick && canAttack(pick)) {
                out.target = pick;
                return out;
            }
            std::erase(candidates, pick);
            lastRejected = pick;
        }
        // Every candidate was full: with a limit of 1 and one ally each, 1 < 1 fails, and the next
        // pass allows 1 < 2. Starting from 1, the 300 passes try limits 1 to 300 and leave 301.
        ++out.maxAlliesPerEnemy;
        candidates = all;
    }
    out.gaveUp = true;
    return out;
}

}  // namespace battle_test
