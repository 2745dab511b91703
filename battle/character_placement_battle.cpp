// The start of the battle, the balance bar, victory and defeat, and the end panel's ways out.
#include "battle/character_placement.h"
#include "battle/enemy_army.h"
#include "battle/point_victory.h"
#include "battle/same_army.h"
#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/stored_values.h"
#include "platform/widgets/image.h"
#include "state/stored_keys.h"

namespace battle {

using platform::Object;

namespace {
// With the battle running, a bar that has to move from 0.5 to 0.8 takes about three seconds of
// frame time.
constexpr float kBalanceRate = 0.1f;      // of the bar a second during the battle
constexpr float kIdleBalanceRate = 0.5f;  // before and after
}  // namespace

void CharacterPlacement::startBattle() {
    SameArmy::remember(*this);
    for (const auto& ref : placedUnits)
        enableUnit(ref.get());
    if (EnemyArmy* army = engine().findFirst<EnemyArmy>())
        army->startEnemies();
    startRoutine(battleUI(), "battleUI");
    battleStarted = true;
    // One start a battle: the button goes with the troop panel.
    if (Object* start = StartButton.get())
        start->setActive(false);
    platform::log::info("battle in '" + engine().activeSceneName() + "' started: " +
                        std::to_string(engine().countWithTag("Knight")) + " troops against " +
                        std::to_string(engine().countWithTag("Enemy")) + " enemies");
    if (Object* frame = border.get())
        engine().remove(frame);
}

platform::Routine CharacterPlacement::battleUI() {
    if (platform::Animator* panel = leftPanelAnimator.get()) {
        if (!panel->getBool("hide panel"))
            panel->setBool("hide panel", true);
    }
    if (platform::Animator* g = grid.get())
        g->setBool("show", false);
    // The panel object is switched off half a second after "hide panel" is set. Deactivating it at
    // once would cut the hiding short.
    co_await platform::wait(0.5);
    if (platform::Animator* panel = leftPanelAnimator.get())
        panel->object().setActive(false);
    if (platform::Animator* game = gamePanel.get())
        game->setBool("show", true);
}

// The troops' share of all units standing: 6 troops against 2 enemies give 0.75. With both counts
// at zero this is 0/0 and yields NaN, so a caller must rule that out first, as moveBalanceBar
// does.
float CharacterPlacement::BattleStatus() const {
    float k = static_cast<float>(engine().countWithTag("Knight"));
    float e = static_cast<float>(engine().countWithTag("Enemy"));
    return k / (k + e);
}

// Troops are counted before enemies, so a battle in which both sides reach zero together is a
// defeat and unlocks nothing.
void CharacterPlacement::checkBattleEnd() {
    platform::Engine& e = engine();
    if (e.countWithTag("Knight") == 0) {
        if (platform::Animator* end = endPanel.get())
            end->setTrigger("defeat");
        platform::log::info(
            "battle in '" + e.activeSceneName() +
            "' lost: no troop is left; the level stays, try again or heal the army on the map");
        endGame();
    } else if (e.countWithTag("Enemy") == 0) {
        if (platform::Animator* end = endPanel.get())
            end->setTrigger("victory");
        // The stored level counts from zero, and the victory is recorded under the old number
        // before the new one is written. Winning with 2 stored unlocks and stores 3, and the log
        // calls it level 4.
        int won = e.store().readInt(state::keys::Level, 0);
        recordPointVictory(e.store(), won);
        int next = won + 1;
        e.store().writeInt(state::keys::levelUnlocked(next), 1);
        e.store().writeInt(state::keys::Level, next);
        platform::log::info("battle in '" + e.activeSceneName() + "' won with " +
                            std::to_string(e.countWithTag("Knight")) + " troops standing; level " +
                            std::to_string(next + 1) + " is open");
        endGame();
    }
}

void CharacterPlacement::moveBalanceBar() {
    platform::Image* bar = battleIndicator.get();
    if (!bar)
        return;
    platform::Engine& e = engine();
    float dt = e.clock().frameTime();
    int k = e.countWithTag("Knight"), enemies = e.countWithTag("Enemy");
    if (battleStarted) {
        if (k + enemies == 0)
            return;
        float s = BattleStatus();
        // Each step is capped at the target, so the bar stops on it instead of overshooting and
        // trembling around it. At 0.5 with a target of 0.75 and a frame of 0.02 s, it moves to
        // 0.502.
        if (bar->fillAmount < s)
            bar->setFillAmount(std::min(bar->fillAmount + kBalanceRate * dt, s));
        else if (bar->fillAmount > s)
            bar->setFillAmount(std::max(bar->fillAmount - kBalanceRate * dt, s));
        return;
    }
    // Outside a battle the bar shows which side is absent: it falls while there are no troops,
    // rises while there are troops but no enemies, and rests while both are present.
    if (k == 0)
        bar->setFillAmount(bar->fillAmount - kIdleBalanceRate * dt);
    else if (enemies == 0)
        bar->setFillAmount(bar->fillAmount + kIdleBalanceRate * dt);
}

float CharacterPlacement::balance() const {
    platform::Image* bar = battleIndicator.get();
    return bar ? bar->fillAmount : -1;
}

void CharacterPlacement::endGame() {
    battleStarted = false;
    if (platform::Animator* game = gamePanel.get())
        game->setBool("show", false);
}

void CharacterPlacement::reloadScene() {
    engine().loadScene(engine().activeSceneName());
}

void CharacterPlacement::nextLevel() {
    startRoutine(nextLevelRoutine(), "nextLevelRoutine");
}

platform::Routine CharacterPlacement::nextLevelRoutine() {
    if (platform::Animator* fade = transition.get())
        fade->setTrigger("fade");
    co_await platform::wait(0.5);
    int level = storedLevel(engine());
    // Levels are indexed from zero, so with 10 levels 9 is the last valid index, and 10 leads to
    // the end screen, as does having no level data.
    if (levelData && level < levelData->levelCount())
        engine().loadScene(levelData->levels[static_cast<size_t>(level)].scene);
    else
        engine().loadScene("End screen");
}

void CharacterPlacement::menu() {
    engine().loadScene(0);
}

}  // namespace battle
