#include "frontend/autoplay.h"

#include "battle/character_placement.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/stored_values.h"
#include "state/kingdoom.h"
#include "state/stored_keys.h"

namespace {
// Brookford, the first Rebel village east of the castle.
const char* const kFirstPoint = "touch-ground 18 0 -12";
constexpr int kGridCells = 64;
// Enough coins left over for the start control to show.
constexpr int kStartCoins = 200;
// The founded village's price in the campaign's content.
constexpr int kVillagePrice = 200;
}  // namespace

Autoplay::Autoplay(platform::Engine& engine) : engine_(engine), player_(engine) {}

bool Autoplay::step(const std::string& what, const std::function<bool()>& done, double seconds) {
    ++stepNumber_;
    platform::log::info("autoplay: step " + std::to_string(stepNumber_) + ": " + what);
    if (player_.runUntil(done, seconds))
        return true;
    platform::log::error("autoplay: step " + std::to_string(stepNumber_) + " (" + what +
                         ") did not come about within " +
                         std::to_string(static_cast<int>(seconds)) + " s in the scene '" +
                         engine_.activeSceneName() + "'; the log above says what the game did");
    return false;
}

bool Autoplay::press(const std::string& path) {
    player_.play("press " + path);
    engine_.run(0.1);
    return true;
}

bool Autoplay::inScene(const std::string& name) const {
    return engine_.activeSceneName() == name;
}

int Autoplay::run() {
    const auto& scenes = engine_.content().buildList();
    if (scenes.empty()) {
        platform::log::error("autoplay: content/build.json lists no scene to start from");
        return 1;
    }
    engine_.loadScene(0);
    bool ok = step(
                  "open the first scene '" + scenes.front() + "'",
                  [&] { return inScene(scenes.front()); }, 2) &&
              (press("Canvas/Play"), true) &&
              step(
                  "play: the loading screen opens the campaign",
                  [&] { return inScene("Campaing"); }, 10) &&
              enterBattle() && armTroops() && placeAndFight() && backToTheMap() && foundVillage();
    if (!ok)
        return 1;
    Kingdoom* kingdom = engine_.findFirst<Kingdoom>();
    platform::log::info("autoplay: the campaign loop is played: strength " +
                        std::to_string(kingdom ? kingdom->Kingdom : 0) + ", treasury " +
                        std::to_string(engine_.store().readInt(state::keys::Money, 0)) +
                        ", next level " +
                        std::to_string(engine_.store().readInt(state::keys::Level, 0) + 1));
    return 0;
}

bool Autoplay::enterBattle() {
    engine_.run(1.0);
    if (Kingdoom* kingdom = engine_.findFirst<Kingdoom>())
        platform::log::info("autoplay: the kingdom holds its castle: strength " +
                            std::to_string(kingdom->Kingdom));
    player_.play(kFirstPoint);
    if (!step(
            "ride to the first enemy point; its panel opens",
            [&] { return player_.shown("Canvas/Point panel/Attack"); }, 10))
        return false;
    press("Canvas/Point panel/Attack");
    if (!step(
            "attack: the level's battle opens", [&] { return !inScene("Campaing"); }, 3))
        return false;
    battleScene_ = engine_.activeSceneName();
    engine_.run(0.2);
    press("CanvasStart/Curtain/Skip");
    engine_.run(1.5);
    return true;
}

bool Autoplay::armTroops() {
    platform::Object* footmen = engine_.find("Canvas/Left panel/Troops/1");
    if (footmen && footmen->getComponent("CharacterSelector"))
        return true;
    // A fresh install: every troop is locked until the armory sells it.
    auto* placement = engine_.findFirst<battle::CharacterPlacement>();
    platform::ObjectRef before = placement ? placement->object().ref() : platform::ObjectRef();
    press("Canvas/Left panel/Armory button");
    for (const char* troop : {"Canvas/Armory/Troop 0", "Canvas/Armory/Troop 1"}) {
        press(troop);
        press("Canvas/Armory/Unlock/Buy");
    }
    press("Canvas/Armory/To arms");
    if (!step(
            "buy spearmen and footmen in the armory; the battle reloads with them",
            [&] { return !before && engine_.findFirst<battle::CharacterPlacement>(); }, 3))
        return false;
    engine_.run(0.2);
    press("CanvasStart/Curtain/Skip");
    engine_.run(1.5);
    footmen = engine_.find("Canvas/Left panel/Troops/1");
    return step(
        "the footmen can be placed",
        [&] { return footmen && footmen->getComponent("CharacterSelector"); }, 1);
}

bool Autoplay::placeAndFight() {
    auto* placement = engine_.findFirst<battle::CharacterPlacement>();
    if (!placement)
        return step(
            "the battle has its placement", [] { return false; }, 0);
    press("Canvas/Left panel/Troops/1");
    for (int cell = 0; cell < kGridCells && placement->coins > kStartCoins; ++cell)
        press("Canvas/Grid panel/Cells/" + std::to_string(cell));
    platform::log::info("autoplay: footmen placed; " + std::to_string(placement->coins) +
                        " coins left");
    if (!step(
            "the start control shows", [&] { return player_.shown("Canvas/Start"); }, 3))
        return false;
    press("Canvas/Start");
    return step(
               "the battle is fought to its end",
               [&] {
                   return player_.shown("Canvas/End panel/victory") ||
                          player_.shown("Canvas/End panel/defeat");
               },
               120) &&
           step(
               "the battle is won", [&] { return player_.shown("Canvas/End panel/victory"); }, 0);
}

bool Autoplay::backToTheMap() {
    const std::string& first = engine_.content().buildList().front();
    engine_.run(0.5);
    press("Canvas/End panel/victory/Menu");
    if (!step(
            "the end panel's menu leads to '" + first + "'", [&] { return inScene(first); }, 3))
        return false;
    engine_.run(0.5);
    press("Canvas/Play");
    if (!step(
            "back on the campaign map", [&] { return inScene("Campaing"); }, 10))
        return false;
    engine_.run(1.0);
    return true;
}

bool Autoplay::foundVillage() {
    Kingdoom* kingdom = engine_.findFirst<Kingdoom>();
    int strength = kingdom ? kingdom->Kingdom : 0;
    player_.play(kFirstPoint);
    if (!step(
            "ride back to the point whose battle was won; it offers to found a village",
            [&] { return player_.shown("Canvas/Point panel/Found village"); }, 10))
        return false;
    // Taxes fill the treasury every 5 s; a village costs what its manager asks.
    int price = kVillagePrice;
    if (!step(
            "wait for the taxes to pay for a village (" + std::to_string(price) + " coins)",
            [&] { return engine_.store().readInt(state::keys::Money, 0) >= price; }, 60))
        return false;
    press("Canvas/Point panel/Found village");
    return step(
        "the village is founded and the point joins the kingdom",
        [&] { return kingdom && kingdom->Kingdom > strength; }, 3);
}
