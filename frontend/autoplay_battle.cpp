#include "frontend/autoplay_battle.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "battle/character_placement.h"
#include "battle/enemy_army.h"
#include "frontend/autoplay_army.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/stored_values.h"
#include "state/stored_keys.h"

namespace {

const char* const kVictory = "Canvas/End panel/victory";
const char* const kDefeat = "Canvas/End panel/defeat";
// A fight that has not ended in this much game time is stuck.
constexpr double kLongestFight = 300;

// Spawned copies carry a "(Clone)" suffix: "Archer(Clone)" becomes "Archer", which the enemy count
// can read. A name without the suffix comes back unchanged.
std::string baseName(const std::string& name) {
    auto at = name.find("(Clone)");
    return at == std::string::npos ? name : name.substr(0, at);
}

// The placement's troop list as the army planner reads it.
std::vector<autoplay::TroopOffer> offersOf(const battle::CharacterPlacement& placement) {
    std::vector<autoplay::TroopOffer> offers;
    for (size_t i = 0; i < placement.troops.size(); ++i) {
        const battle::Troop& t = placement.troops[i];
        // The index is the troop's position in placement.troops, and arm() and place() write it
        // into control paths and use it to look up offers. Sorting or filtering this list would
        // break both uses.
        offers.push_back({static_cast<int>(i), t.Name, t.troopCosts, t.Gold, t.unlocked == 1});
    }
    return offers;
}

}  // namespace

bool AutoplayBattle::ready() {
    auto& engine = d_.engine();
    if (!d_.expect(
            "the battle scene opens with its placement",
            [&] {
                return !engine.sceneLoadPending() &&
                       engine.findFirst<battle::CharacterPlacement>() != nullptr;
            },
            3))
        return false;
    scene_ = engine.activeSceneName();
    level_ = engine.store().readInt(state::keys::Level, 0);
    d_.wait(0.2);
    d_.press("CanvasStart/Curtain/Skip");
    // The troop buttons come one after another.
    d_.wait(1.5);
    return true;
}

// Returns true at once when nothing is worth buying, leaving the scene as it is. After a purchase
// it returns true only when the reloaded scene is ready again.
bool AutoplayBattle::arm(int reserve) {
    auto& engine = d_.engine();
    auto* placement = engine.findFirst<battle::CharacterPlacement>();
    std::vector<autoplay::TroopOffer> offers = offersOf(*placement);
    auto buy =
        autoplay::troopsToUnlock(offers, engine.store().readInt(state::keys::Money, 0), reserve);
    if (buy.empty())
        return true;
    // The reference is taken before the reload and turns null once the old placement is destroyed.
    // That tells the new scene's placement from the old one; the raw pointer must not be used
    // after the reload.
    platform::ObjectRef before = placement->object().ref();
    if (!d_.press("Canvas/Left panel/Armory button")) {
        d_.fail("the armory control shows in '" + scene_ + "'");
        return false;
    }
    std::string bought;
    for (int index : buy) {
        d_.press("Canvas/Armory/Troop " + std::to_string(index));
        if (d_.press("Canvas/Armory/Unlock/Buy"))
            bought += (bought.empty() ? "" : ", ") + offers[static_cast<size_t>(index)].name;
    }
    platform::log::info("autoplay: the armory unlocks " + bought);
    d_.press("Canvas/Armory/To arms");
    if (!d_.expect(
            "the battle reloads with the troops bought in the armory",
            [&] {
                return !before.get() && !engine.sceneLoadPending() &&
                       engine.findFirst<battle::CharacterPlacement>();
            },
            3))
        return false;
    // The new scene starts from its curtain again, with its troop buttons still to come, so the
    // opening waits are repeated.
    return ready();
}

bool AutoplayBattle::place() {
    auto& engine = d_.engine();
    auto* placement = engine.findFirst<battle::CharacterPlacement>();
    std::vector<autoplay::TroopOffer> offers = offersOf(*placement);
    std::vector<std::string> enemies;
    for (platform::Object* e : engine.findAllWithTag("Enemy"))
        enemies.push_back(baseName(e->name()));
    auto mix = autoplay::countEnemies(enemies);

    // Cells nearest the enemy first, and across each rank from its middle out.
    platform::Vec3 enemyAt;
    if (auto* army = engine.findFirst<battle::EnemyArmy>())
        enemyAt = army->transform().position();
    // The grid is square and its cells are numbered in one run: a gridSize of 5 gives 0 to 24.
    // Numbers without a cell are left out, and the rest also name the cell buttons pressed below.
    int count = placement->gridSize * placement->gridSize;
    std::vector<int> cells;
    for (int i = 0; i < count; ++i)
        if (placement->gridCellAt(i))
            cells.push_back(i);
    platform::Vec3 centre = placement->gridCenter;
    // The x distance to the enemy is rounded so that small offsets do not split a rank: 5.8 and
    // 6.2 both become 6, and the cell nearer the centre in z goes first. Comparing rounded values,
    // not testing for "nearly equal", also keeps the ordering consistent, which std::sort
    // requires.
    std::sort(cells.begin(), cells.end(), [&](int a, int b) {
        auto pa = placement->gridIndexToPosition(a), pb = placement->gridIndexToPosition(b);
        float da = std::round(std::abs(pa.x - enemyAt.x)),
              db = std::round(std::abs(pb.x - enemyAt.x));
        if (da != db)
            return da < db;
        return std::abs(pa.z - centre.z) < std::abs(pb.z - centre.z);
    });
    auto plan = autoplay::planArmy(offers, placement->coins, cells, mix,
                                   battle::CharacterPlacement::kStartButtonCoins);
    // The troop button is pressed only when the troop changes; -1 matches no offer, so the first
    // placement selects one.
    int selected = -1, placed = 0;
    std::set<int> used;
    for (const auto& p : plan) {
        if (p.troop != selected) {
            d_.press("Canvas/Left panel/Troops/" + std::to_string(p.troop));
            selected = p.troop;
        }
        // A drop in coins is the sign that the cell took the unit. A refused cell still goes into
        // the used set, so the second pass does not try it again.
        int before = placement->coins;
        d_.press("Canvas/Grid panel/Cells/" + std::to_string(p.cell));
        used.insert(p.cell);
        if (placement->coins < before)
            ++placed;
    }
    // Cells the ground refused: the rest of the coins go to the cheapest troop elsewhere.
    int cheapest = -1;
    // Offers that cost nothing are passed over, since placing them would never bring the coins
    // down. At equal cost the earlier offer stays.
    for (const auto& o : offers)
        if (o.unlocked && o.cost > 0 && (cheapest < 0 || o.cost < offers[cheapest].cost))
            cheapest = o.index;
    for (int cell : cells) {
        // The second pass ends when the coins are down to the start control's limit or no longer
        // pay for the cheapest troop, whichever comes first.
        if (cheapest < 0 || placement->coins <= battle::CharacterPlacement::kStartButtonCoins ||
            placement->coins < offers[static_cast<size_t>(cheapest)].cost)
            break;
        if (used.count(cell))
            continue;
        if (selected != cheapest) {
            d_.press("Canvas/Left panel/Troops/" + std::to_string(cheapest));
            selected = cheapest;
        }
        int before = placement->coins;
        d_.press("Canvas/Grid panel/Cells/" + std::to_string(cell));
        used.insert(cell);
        if (placement->coins < before)
            ++placed;
    }
    platform::log::info("autoplay: " + std::to_string(placed) + " troops placed against " +
                        std::to_string(mix.total()) + " enemies (" + std::to_string(mix.foot) +
                        " on foot, " + std::to_string(mix.ranged) + " shooting, " +
                        std::to_string(mix.riders) + " riding, " + std::to_string(mix.mages) +
                        " mages); " + std::to_string(placement->coins) + " coins left");
    return d_.expect(
        "the start control shows once the army is placed", [&] { return d_.shown("Canvas/Start"); },
        3);
}

// Mana is read again for each slot because a cast spends it. With 50 mana and costs of 30, 30 and
// 20, slot A leaves 20, B is skipped and C can still be cast.
void AutoplayBattle::castSpells() {
    auto& store = d_.engine().store();
    for (char slot : {'A', 'B', 'C'}) {
        if (store.readInt(state::keys::slotMagic(slot), 0) == 0)
            continue;
        int cost = store.readInt(state::keys::slotMana(slot), 0);
        if (store.readInt(state::keys::Mana, 0) < cost)
            continue;
        int mana = store.readInt(state::keys::Mana, 0);
        d_.press(std::string("Canvas/Spells/Spell ") + slot);
        if (store.readInt(state::keys::Mana, 0) < mana)
            platform::log::info(std::string("autoplay: the hero casts slot ") + slot + " for " +
                                std::to_string(mana - store.readInt(state::keys::Mana, 0)) +
                                " mana");
    }
}

AutoplayBattle::Outcome AutoplayBattle::fight(int reserve) {
    if (!ready() || !arm(reserve) || !place())
        return Outcome::Failed;
    d_.press("Canvas/Start");
    // The armies meet a few seconds after the start; a spell works for 5.5 s.
    double spent = 0;
    bool ended = false;
    // Casting rounds fall at 3, 9, 15 seconds and so on, each 6 s after the last, just longer than
    // a spell works.
    double nextCast = 3.0;
    while (spent < kLongestFight && !ended) {
        // Each pass waits up to one second and ends early when an end panel shows, so the limit
        // amounts to 300 passes.
        ended = d_.until([&] { return d_.shown(kVictory) || d_.shown(kDefeat); }, 1.0);
        spent += 1.0;
        if (!ended && spent >= nextCast) {
            castSpells();
            nextCast = spent + 6.0;
        }
    }
    if (!ended) {
        d_.fail("the battle in '" + scene_ + "' is fought to its end");
        return Outcome::Failed;
    }
    return d_.shown(kVictory) ? Outcome::Won : Outcome::Lost;
}

bool AutoplayBattle::backToTheMap() {
    d_.wait(0.5);
    std::string panel = d_.shown(kVictory) ? kVictory : kDefeat;
    if (!d_.press(panel + "/Return") && !d_.press(panel + "/Map")) {
        // Older end panels lead to the title, whose Play opens the map.
        d_.press(panel + "/Menu");
        d_.until([&] { return d_.inScene(d_.engine().content().buildList().front()); }, 3);
        d_.wait(0.3);
        d_.press("Canvas/Play");
    }
    if (!d_.expect(
            "the end panel leads back to the campaign map", [&] { return d_.inScene("Campaing"); },
            10))
        return false;
    d_.wait(kMapSettles);
    return true;
}
