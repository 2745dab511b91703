/*
 * Rides the hero over the campaign map by tapping the ground and works the panels found there:
 * attacks, villages, upgrades, healing, mana, tributes, spells and the win summary. Most map
 * actions begin with a ride to a point, which follows a computed route in short hops, closes
 * panels that get in the way and ends when the point's own panel opens. Results are read back from
 * the stored values or the kingdom rather than assumed from a press. Some methods record a failure
 * in the driver, while others only report that nothing was done, so the caller must tell the two
 * apart.
 */
#include "frontend/autoplay_map.h"

#include "frontend/autoplay_route.h"

#include <algorithm>
#include <cmath>

#include "campaign/kingdoom_point.h"
#include "campaign/portal_seeder.h"
#include "campaign/prefab_manager.h"
#include "enemies/supply_enemy.h"
#include "hero/rune.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/physics.h"
#include "platform/store/stored_values.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "state/kingdoom.h"
#include "state/stored_keys.h"

using platform::Vec3;

namespace {

// Shared by all points, so seeing it open does not tell which point it belongs to; panelFor()
// settles that.
const char* const kPanel = "Canvas/Point panel";
// A tap further than this from the hero may fall outside what the follow camera sees.
constexpr float kHop = 9.0f;
// Taps along a route close enough together not to cut the corners it goes round.
constexpr float kWaypoints = 4.0f;
// A point's trigger reaches this far from its centre; this far out the hero is clear of it.
constexpr float kInsidePoint = 7.5f;
constexpr float kStepOut = 11.0f;
// A carrier that vanishes this near the hero was caught by it.
constexpr float kCaughtWithin = 4.0f;
// The hero's layer, which the touch ray looks through.
constexpr int kHeroLayer = 7;

// Panels that open on the road and the control that closes each without taking it up.
struct Interruption {
    const char* panel;
    const char* close;
};
// The rows are tried from top to bottom. Those inside the point panel are closed here, before
// closeInterruptions() leaves the point panel itself.
const Interruption kInterruptions[] = {
    {"Canvas/Start info", "Canvas/Start info/Close"},
    {"Canvas/No money", "Canvas/No money/OK"},
    {"Canvas/Battle refused", "Canvas/Battle refused/OK"},
    {"Canvas/Point panel/Attack refused", "Canvas/Point panel/Attack refused/OK"},
    {"Canvas/Gate panel", "Canvas/Gate panel/Leave"},
    {"Canvas/Point panel/Mana well", "Canvas/Point panel/Mana well/Close"},
    {"Canvas/Heal panel", "Canvas/Heal panel/Close"},
    {"Canvas/Relations panel", "Canvas/Relations panel/Close"},
    {"Canvas/Amulet panel", "Canvas/Amulet panel/Close"},
    {"Canvas/Realm panel", "Canvas/Realm panel/Close"},
};

// Height is left out, so a hero on a slope still counts as having reached a spot given at ground
// level.
float flatDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// The index must be 0 to 3, in the same order as the percent and level keys in meetInvasion().
std::string kingdomPanelName(int index) {
    static const char* const names[] = {"Rebels", "North", "Elves", "Orcs"};
    return names[index];
}

}  // namespace

Vec3 AutoplayMap::heroPosition() const {
    platform::Object* hero = d_.engine().findWithTag("Player");
    return hero ? hero->transform().position() : Vec3{};
}

// Casts a ray from the camera to the spot and one unit beyond. A hit within one unit of the spot,
// or no hit at all, counts as seen; a hit further off means something stands in between. Without a
// camera it answers true, so taps are not shortened for nothing.
bool AutoplayMap::seenOnTheGround(Vec3 at) const {
    platform::Object* camera = d_.engine().findWithTag("MainCamera");
    if (!camera)
        return true;
    Vec3 eye = camera->transform().position();
    Vec3 ray = at - eye;
    float length = ray.length();
    auto hit = platform::Physics::raycast(d_.engine(), eye, ray.normalized(), length + 1.0f,
                                          ~platform::layerBit(kHeroLayer));
    return !hit || flatDistance(hit->point, at) < 1.0f;
}

bool AutoplayMap::panelFor(int pointNumber) const {
    // An enemy army met on the road shows as no point (-1).
    if (pointNumber < 1)
        return false;
    // The number must match as well as the panel being shown, or a neighbouring point's panel
    // would count as arrival.
    KingdoomPoint* panel = d_.engine().findFirst<KingdoomPoint>();
    return panel && panel->PointNumber == pointNumber && d_.shown(kPanel);
}

bool AutoplayMap::openFromTitle() {
    auto& engine = d_.engine();
    const auto& scenes = engine.content().buildList();
    if (scenes.empty()) {
        d_.fail("content/build.json lists no scene to start from");
        return false;
    }
    // Scene 0 is the front of the build list, the name expected next; the empty list was ruled out
    // above.
    engine.loadScene(0);
    if (!d_.expect(
            "the first scene '" + scenes.front() + "' opens",
            [&] { return d_.inScene(scenes.front()); }, 2))
        return false;
    d_.wait(0.3);
    if (!d_.press("Canvas/Play")) {
        d_.fail("the title's Play control shows");
        return false;
    }
    if (!d_.expect(
            "Play opens the campaign map 'Campaing'", [&] { return d_.inScene("Campaing"); }, 10))
        return false;
    // The kingdom counts its points and level 3.5 s after the load.
    d_.wait(4.0);
    closeInterruptions(-1);
    return true;
}

// Closes whatever is open except the panel of the given point; a number below 1 keeps none.
// Returns true when at least one control was pressed.
bool AutoplayMap::closeInterruptions(int keepPointNumber) {
    bool closed = false;
    for (const Interruption& i : kInterruptions)
        if (d_.shown(i.panel) && d_.press(i.close))
            closed = true;
    auto& engine = d_.engine();
    // Offers of missions and battle points by the roads: not now.
    if (platform::Object* canvas = engine.find("Canvas"))
        for (const platform::ObjectRef& ref : canvas->children()) {
            platform::Object* child = ref.get();
            if (!child || !child->activeInHierarchy())
                continue;
            const std::string& name = child->name();
            // Searching backwards from position 0 can only match at the start, so this tests a
            // prefix. "Battle refused" passes it too, so the Refuse child is what marks an offer.
            if ((name.rfind("Mission ", 0) == 0 || name.rfind("Battle ", 0) == 0) &&
                child->findChild("Refuse"))
                closed |= d_.press("Canvas/" + name + "/Refuse");
        }
    // Another point's panel, or an enemy army met on the road: leave it and ride on.
    if (d_.shown(kPanel) && (keepPointNumber < 1 || !panelFor(keepPointNumber)))
        closed |= d_.press("Canvas/Point panel/Leave") || d_.press("Canvas/Point panel/Back");
    return closed;
}

// Heads for the target in separate taps until the arrival test holds or the time is used up. Each
// round measures again from where the hero stands, so a detour or a closed panel corrects itself
// in the next one.
bool AutoplayMap::rideToward(Vec3 target, const std::function<bool()>& arrived, double seconds) {
    int stuck = 0;
    for (double spent = 0; spent < seconds;) {
        // Arrival is tested before interruptions are closed. The other way round, the very panel
        // the ride is meant to open would be shut again.
        if (arrived())
            return true;
        closeInterruptions(-1);
        Vec3 hero = heroPosition();
        float distance = flatDistance(hero, target);
        // Close to the target there is nowhere left to tap, so the arrival test alone decides.
        // This also keeps the divisions below away from zero.
        if (distance < 1.0f)
            return arrived();
        float dx = (target.x - hero.x) / distance, dz = (target.z - hero.z) / distance;
        float hop = std::min(distance, kHop);
        // The turn is in radians: the first blocked hop turns by 0.8, the second by -1.1, the
        // third by 1.4, which is the limit. Side steps are 6.3 units long instead of 9.
        if (stuck > 0) {
            // Blocked: step aside, left and right by turns, further each time.
            float turn = (stuck % 2 ? 1.0f : -1.0f) * std::min(1.4f, 0.5f + 0.3f * stuck);
            float c = std::cos(turn), s = std::sin(turn);
            float rx = dx * c - dz * s, rz = dx * s + dz * c;
            dx = rx;
            dz = rz;
            hop = kHop * 0.7f;
        }
        Vec3 tap{hero.x + dx * hop, 0, hero.z + dz * hop};
        // A tap lands on what the camera's ray meets first: behind a wall it is the wall.
        for (float shorter = hop * 0.6f; !seenOnTheGround(tap) && shorter > 0.8f; shorter *= 0.6f)
            tap = {hero.x + dx * shorter, 0, hero.z + dz * shorter};
        d_.touchGround(tap);
        double step = 0;
        d_.until(
            [&] {
                // The test runs once a frame, so counting 1/60 per call measures the time of this
                // hop. The limit of 3 s in the test comes before the 4 s given to the wait.
                step += 1.0 / 60;
                // Any point panel ends the hop; the next round either accepts it as arrival or
                // closes it.
                return arrived() || flatDistance(heroPosition(), tap) < 1.0f || d_.shown(kPanel) ||
                       step > 3.0;
            },
            4.0);
        spent += step;
        // Less than 0.8 units of movement counts as blocked. A good hop takes only one off the
        // count, so after several blocked hops the hero keeps stepping aside a little longer
        // instead of turning straight back into the obstacle.
        if (flatDistance(heroPosition(), hero) < 0.8f)
            ++stuck;
        else if (stuck > 0)
            --stuck;
    }
    return arrived();
}

// Rides from waypoint to waypoint and then makes a last direct try of 10 s. A waypoint not reached
// in 8 s is given up for the next one, so one bad spot does not end the ride. An empty route
// leaves just the direct try.
bool AutoplayMap::rideAlongRoute(Vec3 target, const std::function<bool()>& arrived) {
    std::vector<Vec3> way = MapRoute(d_.engine()).way(heroPosition(), target, kWaypoints);
    for (Vec3 at : way) {
        if (arrived())
            return true;
        rideToward(
            at, [&] { return arrived() || flatDistance(heroPosition(), at) < 1.5f; }, 8.0);
    }
    return arrived() || rideToward(target, arrived, 10);
}

bool AutoplayMap::rideTo(const autoplay::MapPoint& point) {
    if (panelFor(point.number))
        return true;
    closeInterruptions(-1);
    // Standing in the point already, the panel opens only on the way in again.
    if (flatDistance(heroPosition(), point.position) < kInsidePoint) {
        // The way out runs from the centre through the hero, so he leaves on the side he already
        // stands on.
        Vec3 out = point.position + (heroPosition() - point.position).normalized() * kStepOut;
        // Almost on the centre that direction means little, so a fixed one is taken. Stopping
        // within 1.5 units of a spot 11 out leaves him at least 9.5 from the centre, clear of the
        // trigger.
        if (flatDistance(heroPosition(), point.position) < 0.5f)
            out = point.position + Vec3{0, 0, -kStepOut};
        rideAlongRoute(out, [&] { return flatDistance(heroPosition(), out) < 1.5f; });
    }
    auto arrived = [&] { return panelFor(point.number); };
    // The direct ride with its longer limit runs only after the route and its own last try have
    // failed.
    if (rideAlongRoute(point.position, arrived) || rideToward(point.position, arrived, 30))
        return true;
    d_.fail("ride to " + point.name + " until its panel opens");
    return false;
}

bool AutoplayMap::attack(const autoplay::MapPoint& point, bool weakenFirst) {
    if (!rideTo(point))
        return false;
    auto& store = d_.engine().store();
    // Weakening is optional: each measure is taken only if 300 coins remain after it, and for the
    // spy 40 mana as well. Money is read again for the sabotage because the spy may have been paid
    // by then.
    if (weakenFirst) {
        // Each lowers the battle one level after 3.5 s; the panel greys out what cannot act.
        if (store.readInt(state::keys::Money, 0) >= Kingdoom::kSpyPrice + 300 &&
            store.readInt(state::keys::Mana, 0) >= Kingdoom::kSpyMana + 40)
            d_.press("Canvas/Point panel/Spy");
        if (store.readInt(state::keys::Money, 0) >= 150 + 300)
            d_.press("Canvas/Point panel/Sabotage");
        // Slightly longer than the 3.5 s delay, so the lower level is in place before the attack
        // opens the battle.
        d_.wait(3.8);
    }
    if (!d_.expect(
            "the attack control of " + point.name + " shows",
            [&] { return d_.shown("Canvas/Point panel/Attack"); }, 3))
        return false;
    d_.press("Canvas/Point panel/Attack");
    // Leaving the map scene is the proof of success; the battle scene may still be loading when
    // this returns.
    return d_.expect(
        "the attack on " + point.name + " opens its battle",
        [&] { return !d_.inScene("Campaing"); }, 3);
}

// Follows the button's click bindings to the first target with a PrefabManager and returns its
// price. It returns 0 when there is none, which passes the callers' money checks just as a free
// control would.
int AutoplayMap::priceOf(const std::string& controlPath) const {
    platform::Object* control = d_.engine().find(controlPath);
    auto* button = control ? control->getComponent<platform::Button>() : nullptr;
    if (!button)
        return 0;
    for (const auto& binding : button->onClick)
        if (platform::Object* target = binding.target.get())
            if (auto* manager = target->getComponent<PrefabManager>())
                return manager->Price;
    return 0;
}

bool AutoplayMap::foundVillage(const autoplay::MapPoint& point) {
    if (!rideTo(point))
        return false;
    const std::string found = "Canvas/Point panel/Found village";
    if (!d_.expect(
            "the panel of " + point.name + " offers to found a village",
            [&] { return d_.shown(found); }, 3))
        return false;
    // Read before the long wait, which lets up to 240 s of game time pass for the taxes to come
    // in.
    int price = priceOf(found);
    auto& store = d_.engine().store();
    if (!d_.expect(
            "the taxes pay for a village at " + point.name + " (" + std::to_string(price) +
                " coins)",
            [&] { return store.readInt(state::keys::Money, 0) >= price; }, 240))
        return false;
    Kingdoom* kingdom = d_.engine().findFirst<Kingdoom>();
    // Taken before the press, because the rise in strength is what shows that the village was
    // founded. Without a kingdom the test below can never hold.
    int strength = kingdom ? kingdom->Kingdom : 0;
    d_.press(found);
    return d_.expect(
        "the village is founded and " + point.name + " joins the kingdom",
        [&] { return kingdom && kingdom->Kingdom > strength; }, 3);
}

// Tells three outcomes apart. Placed means a choice was pressed; Complete means the list opened
// with no choice shown and no upgrade under way; the rest is NotNow. If one choice costs 500 and
// the treasury has 300, the result is NotNow, because a shown choice proves the path goes on.
AutoplayMap::Upgrade AutoplayMap::upgrade(const autoplay::MapPoint& point) {
    if (!rideTo(point))
        return Upgrade::NotNow;
    bool offered = d_.press("Canvas/Point panel/Own/Upgrades");
    int money = d_.engine().store().readInt(state::keys::Money, 0);
    bool any = false, placed = false;
    // The kingdom's army grows most with the military path; the others follow it.
    for (const char* choice :
         {"MilitaButt", "BalanceButt", "ProductButt", "EconButt", "FarmingButt"}) {
        std::string path = std::string(kPanel) + "/" + choice;
        if (offered && d_.shown(path)) {
            any = true;
            if (priceOf(path) <= money && d_.press(path)) {
                placed = true;
                break;
            }
        }
    }
    // Every choice greyed: an upgrade under way (until the next load) or the path's end.
    KingdoomPoint* panel = d_.engine().findFirst<KingdoomPoint>();
    // Read before Leave is pressed, while the panel still belongs to this point.
    bool underWay = panel && panel->Uprgading == 1;
    d_.press("Canvas/Point panel/Leave");
    if (placed)
        return Upgrade::Placed;
    return offered && !any && !underWay ? Upgrade::Complete : Upgrade::NotNow;
}

// True means the heal panel opened, not that the army is cured; too little money or a cure without
// effect also ends the loop.
bool AutoplayMap::heal() {
    auto& store = d_.engine().store();
    if (!d_.press("Canvas/Top bar/Army") && !d_.press("Canvas/Heal offer"))
        return false;
    for (int cycle = 0; cycle < 40; ++cycle) {
        int injury = store.readInt(state::keys::ArmyInjury, 0);
        int money = store.readInt(state::keys::Money, 0);
        if (injury <= 0)
            break;
        // The larger cure is taken only when the injury uses all of it and the money allows;
        // otherwise the smaller one, if it can be paid.
        const char* cure = injury >= Kingdoom::kHealAmountB && money >= Kingdoom::kHealPriceB
                               ? "Canvas/Heal panel/Heal B"
                           : money >= Kingdoom::kHealPriceA ? "Canvas/Heal panel/Heal A"
                                                            : nullptr;
        if (!cure)
            break;
        d_.press(cure);
        d_.until([&] { return store.readInt(state::keys::ArmyInjury, 0) < injury; },
                 Kingdoom::kCureTime + 1.0);
        // A cure that brought nothing within its time would do no better again, so the loop stops
        // instead of repeating it up to 40 times.
        if (store.readInt(state::keys::ArmyInjury, 0) >= injury)
            break;
    }
    d_.press("Canvas/Heal panel/Close");
    return true;
}

// Returns true only when mana reaches its maximum in time. With no well in the scene it returns
// false without recording a failure; a well that does not offer its refill is recorded as one.
bool AutoplayMap::refillMana() {
    auto& engine = d_.engine();
    PortalSeeder* nearest = nullptr;
    for (PortalSeeder* well : engine.findAll<PortalSeeder>())
        if (!nearest || flatDistance(well->transform().position(), heroPosition()) <
                            flatDistance(nearest->transform().position(), heroPosition()))
            nearest = well;
    if (!nearest)
        return false;
    const std::string refill = "Canvas/Point panel/Mana well/Refill";
    Vec3 at = nearest->transform().position();
    // The ride ends as soon as the refill shows. That test runs before interruptions are closed,
    // which would otherwise shut the well's panel.
    rideAlongRoute(at, [&] { return d_.shown(refill); });
    if (!d_.press(refill)) {
        d_.fail("the mana well offers its refill");
        return false;
    }
    auto& store = engine.store();
    bool full = d_.until(
        [&] {
            Kingdoom* k = engine.findFirst<Kingdoom>();
            return k && store.readInt(state::keys::Mana, 0) >= k->ManaMax;
        },
        Kingdoom::kCureTime + 2.0);
    d_.press("Canvas/Point panel/Mana well/Close");
    return full;
}

// Returns what was done in words, or an empty string when no percent reaches the threshold or
// nothing was paid.
std::string AutoplayMap::meetInvasion(int threshold) {
    auto& store = d_.engine().store();
    const char* percents[] = {state::keys::Percent, state::keys::NPercent, state::keys::EPercent,
                              state::keys::OPercent};
    const char* levels[] = {state::keys::RebelsK, state::keys::NortK, state::keys::ElfK,
                            state::keys::OrcK};
    // Starting one below the threshold lets a percent equal to it count, and a tie goes to the
    // earlier kingdom. With a threshold of 60 and percents of 55, 70, 70 and 20, the second
    // kingdom is chosen.
    int nearest = -1, highest = threshold - 1;
    for (int k = 0; k < 4; ++k) {
        int p = store.readInt(percents[k], 0);
        if (p > highest) {
            highest = p;
            nearest = k;
        }
    }
    if (nearest < 0 || !d_.press("Canvas/Relations"))
        return "";
    std::string tribute = "Canvas/Relations panel/" + kingdomPanelName(nearest) + "/Tribute";
    // Takes the largest integer argument among the button's click bindings as the price; a missing
    // control gives 0.
    auto price = [&](const std::string& path) {
        int most = 0;
        if (platform::Object* control = d_.engine().find(path))
            if (auto* button = control->getComponent<platform::Button>())
                for (const auto& binding : button->onClick)
                    most = std::max(most, binding.argument.intValue);
        return most;
    };
    int money = store.readInt(state::keys::Money, 0);
    std::string done;
    // A tribute lowers a kingdom's level (not below 1) and halts the percents until the next
    // load; bought time sets every percent back by 30 for good.
    if (store.readInt(levels[nearest], 0) >= 2 && money >= price(tribute) && d_.press(tribute))
        done = "a tribute to the " + kingdomPanelName(nearest);
    else if (money >= price("Canvas/Relations panel/Buy time") &&
             d_.press("Canvas/Relations panel/Buy time"))
        done = "time bought from every kingdom";
    d_.wait(0.3);
    d_.press("Canvas/Relations panel/Close");
    // A press alone does not count: the treasury must be lower than before the purchase, or the
    // action is reported as not done.
    return store.readInt(state::keys::Money, 0) < money ? done : "";
}

// Fills the first empty slot with one rune from each of the three rows. Having no empty slot, no
// amulet control or no usable rune returns false without a failure; only a forge that leaves the
// slot empty is recorded.
bool AutoplayMap::forgeSpell() {
    auto& engine = d_.engine();
    auto& store = engine.store();
    // Slot A fire (attack), B dark (life), C bolt (both): the element rune's share of the code.
    const char slots[] = {'A', 'B', 'C'};
    const int elements[] = {10, 30, 20};
    int slot = -1;
    // The loop stops at the first slot whose stored magic is 0. If A is filled and B is empty, B
    // is taken and needs a first rune of element 30.
    for (int s = 0; s < 3 && slot < 0; ++s)
        if (store.readInt(state::keys::slotMagic(slots[s]), 0) == 0)
            slot = s;
    if (slot < 0 || !d_.press("Canvas/Top bar/Amulet"))
        return false;
    const std::string amulet = "Canvas/Amulet panel/";
    const std::string letter(1, slots[slot]);
    d_.press(amulet + "Slot " + letter + " button");
    d_.press(amulet + "Edit slot " + letter);
    for (int row = 0; row < 3; ++row) {
        const std::string book(1, static_cast<char>('A' + row));
        // Pressed before the search, since runes that are not shown are skipped there.
        d_.press(amulet + "Combinator/Position " + book);
        // The best open rune of the row; in row A the best of the slot's element.
        std::string best;
        int bestMana = -1;
        for (int i = 1; i <= 9; ++i) {
            std::string name = book + std::to_string(i);
            std::string rune = amulet + "Rune book " + book + "/Rune " + name;
            platform::Object* o = engine.find(rune);
            auto* r = o ? o->getComponent<Rune>() : nullptr;
            // A rune counts only if it exists, has no lock showing over it and is itself shown.
            if (!r || d_.shown(amulet + "Rune book " + book + "/Lock " + name) || !d_.shown(rune))
                continue;
            if (row == 0 && r->RuneMagic != elements[slot])
                continue;
            // Best means the highest Mana. Starting from -1 lets a rune with 0 qualify, and on a
            // tie the lower number stays.
            if (r->Mana > bestMana) {
                bestMana = r->Mana;
                best = rune;
            }
        }
        if (best.empty() || !d_.press(best)) {
            d_.press(amulet + "Close");
            return false;
        }
        d_.press(amulet + "Rune book " + book + "/Done");
    }
    d_.press(amulet + "Forge " + letter);
    // The stored slot turning nonzero is the proof of the forging, so the test reads that and not
    // the panel.
    bool forged =
        d_.until([&] { return store.readInt(state::keys::slotMagic(slots[slot]), 0) != 0; }, 3.0);
    d_.press(amulet + "Close");
    if (!forged)
        d_.fail("the amulet forges slot " + letter);
    return forged;
}

// Picks the nearest carrier within reach and chases it, aiming again at its latest position on
// every try. The reach is checked only at the start, so a carrier that moves away is still
// followed for up to 12 tries.
bool AutoplayMap::catchSupplyCarrier(double reach) {
    auto& engine = d_.engine();
    SupplyEnemy* carrier = nullptr;
    for (SupplyEnemy* c : engine.findAll<SupplyEnemy>())
        if (flatDistance(c->transform().position(), heroPosition()) < reach &&
            (!carrier || flatDistance(c->transform().position(), heroPosition()) <
                             flatDistance(carrier->transform().position(), heroPosition())))
            carrier = c;
    if (!carrier)
        return false;
    // From here the carrier is followed through a reference that turns null when it is destroyed;
    // the raw pointer could not show that.
    platform::ObjectRef ref = carrier->object().ref();
    // Caught, the carrier is gone beside the hero (at its road's end it goes alone).
    Vec3 last = carrier->transform().position();
    // Besides answering, this test stores the position while the carrier exists. It runs every
    // frame of the ride, so the last value is where the carrier vanished.
    auto gone = [&] {
        if (platform::Object* c = ref.get()) {
            last = c->transform().position();
            return false;
        }
        return true;
    };
    for (int tries = 0; tries < 12 && !gone(); ++tries)
        rideToward(last, gone, 3.0);
    // Gone is not enough, as a carrier also vanishes at the end of its road; the hero must be
    // within 4 units of that place.
    return gone() && flatDistance(heroPosition(), last) < kCaughtWithin;
}

// Opens the win summary and writes its figures into one line, such as "units deployed 120, enemies
// killed 95, ...". The totals are left untouched if the summary does not open, and the panel stays
// open afterwards.
bool AutoplayMap::showWinSummary(std::string& totals) {
    const std::string victory = "Canvas/Top bar/Victory";
    if (!d_.expect(
            "the Victory! control shows under the top bar", [&] { return d_.shown(victory); }, 10))
        return false;
    d_.press(victory);
    const std::string panel = "Canvas/Realm panel/";
    if (!d_.expect(
            "Victory! opens the win summary", [&] { return d_.shown(panel + "Win title"); }, 3))
        return false;
    // The score and rank are worked out in steps within 5.2 s of the load.
    d_.wait(0.5);
    // A missing label gives "?", so one absent figure does not spoil the line. Spaces at the end
    // are cut so the commas follow directly.
    auto text = [&](const std::string& path) {
        platform::Object* o = d_.engine().find(panel + "War record/" + path);
        platform::Label* label = o ? o->getComponent<platform::Label>() : nullptr;
        std::string t = label ? label->text : "?";
        while (!t.empty() && t.back() == ' ')
            t.pop_back();
        return t;
    };
    totals.clear();
    const char* const rows[][2] = {{"units deployed", "Deployed/All time"},
                                   {"enemies killed", "Killed/All time"},
                                   {"units lost", "Lost/All time"},
                                   {"battles won", "Won/All time"},
                                   {"battles lost", "Lost battles/All time"},
                                   {"kill ratio", "Kill ratio/Value"},
                                   {"score", "Score/Value"},
                                   {"rank", "Rank/Value"}};
    for (const auto& row : rows)
        totals += std::string(totals.empty() ? "" : ", ") + row[0] + " " + text(row[1]);
    return true;
}
