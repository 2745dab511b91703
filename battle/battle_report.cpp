#include "battle/battle_report.h"

#include <algorithm>

#include "campaign/map_departure.h"
#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "state/stored_keys.h"

namespace battle {

namespace keys = state::keys;

REALM_DESCRIBE(BattleReport) {
    type.field("campaignControls", &BattleReport::campaignControls)
        .field("menuControls", &BattleReport::menuControls)
        .field("victoryFigures", &BattleReport::victoryFigures)
        .field("defeatFigures", &BattleReport::defeatFigures);
}

BattleFigures BattleFigures::read(const platform::StoredValues& store) {
    return {store.readInt(keys::Money, 0),         store.readInt(keys::Kingdom, 0),
            store.readInt(keys::Losses, 0),        store.readInt(keys::UnitDeployed, 0),
            store.readInt(keys::EnemiesKilled, 0), store.readInt(keys::UnitLost, 0)};
}

namespace {

std::string signedText(long long value) {
    return (value > 0 ? "+" : "") + std::to_string(value);
}

long long ready(const BattleFigures& f) {
    return std::max(0LL, static_cast<long long>(f.kingdom) - f.losses);
}

}  // namespace

std::string battleReport(const BattleFigures& before, const BattleFigures& after,
                         int villagePoint) {
    auto change = [](int from, int to) { return static_cast<long long>(to) - from; };
    std::string text = "Coins " + signedText(change(before.money, after.money)) + "   Army ready " +
                       std::to_string(ready(before)) + " > " + std::to_string(ready(after)) + " (" +
                       std::to_string(change(before.losses, after.losses)) + " injured)\n" +
                       "War record: " + std::to_string(change(before.deployed, after.deployed)) +
                       " placed, " + std::to_string(change(before.killed, after.killed)) +
                       " killed, " + std::to_string(change(before.lost, after.lost)) + " lost";
    if (villagePoint >= 0)
        text += "\nThis land is yours: found a village here from the map.";
    return text;
}

void BattleReport::onStart() {
    const auto& store = engine().store();
    fromMap_ = campaign::foughtFromMap(store);
    attackPoint_ = fromMap_ ? store.readInt(keys::AttackPoint, -1) : -1;
    before_ = BattleFigures::read(store);
    for (const auto& control : campaignControls)
        platform::setActive(control, fromMap_);
    for (const auto& control : menuControls)
        platform::setActive(control, !fromMap_);
}

void BattleReport::onFrame() {
    // Late figures (a lost battle's record comes a moment after the panel) show as they come.
    auto& store = engine().store();
    for (auto* label : {victoryFigures.get(), defeatFigures.get()}) {
        if (!label || !label->object().activeInHierarchy())
            continue;
        bool opened = attackPoint_ >= 0 && label == victoryFigures.get() &&
                      store.readInt(keys::pointWon(attackPoint_), 0) == 1;
        std::string text =
            battleReport(before_, BattleFigures::read(store), opened ? attackPoint_ : -1);
        if (label->text != text)
            label->text = text;
    }
}

}  // namespace battle
