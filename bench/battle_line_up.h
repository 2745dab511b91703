#pragma once

// A battle scene's field filled for a benchmark: shared by the desktop's benchmarks and the
// browser's (web/bench.mjs asks the page for it).
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"

namespace bench {

using platform::Argument;
using platform::Behaviour;
using platform::callOperation;
using platform::Engine;
using platform::Object;
using platform::Quat;

// Past the opening, straight to the field, two lines of each side's troops 12 units apart, the
// valley's width across, and, when `start`, the battle started as its button starts it (the
// troop panel goes, the level's own enemies march too).
inline void lineUp(Engine& engine, int perSide, bool start) {
    for (Object* o : engine.allObjects()) {
        if (Behaviour* opening = o->getComponent("BattleStarter"))
            callOperation(*opening, "FastStart", Argument::none());
    }
    const char* player[] = {"Footman", "Spearman", "Archer", "Cavalry", "Footman", "Fire wizard"};
    const char* enemy[] = {"Orc warrior",  "Skeleton",      "North archer",
                           "Orc spearman", "North footman", "Elf mage"};
    constexpr int kAcross = 25;
    for (int i = 0; i < perSide; ++i) {
        float x = 6 + 1.0f * static_cast<float>(i / kAcross),
              z = 1.0f * static_cast<float>(i % kAcross) - 0.5f * kAcross;
        engine.instantiate(player[i % 6], {x, 0, z}, Quat::fromEuler(0, -90, 0));
        engine.instantiate(enemy[i % 6], {-x, 0, z}, Quat::fromEuler(0, 90, 0));
    }
    if (!start)
        return;
    for (Object* o : engine.allObjects()) {
        if (Behaviour* placement = o->getComponent("CharacterPlacement"))
            callOperation(*placement, "startBattle", Argument::none());
    }
}

}  // namespace bench
