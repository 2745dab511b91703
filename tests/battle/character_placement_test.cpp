#include "battle/character_placement.h"

#include <gtest/gtest.h>

#include "battle/cam_controller.h"
#include "battle/character_selector.h"
#include "battle/enemy_army.h"
#include "battle/unit.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "platform/widgets/dropdown.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"
#include "platform/widgets/outline.h"
#include "platform/widgets/rect_transform.h"
#include "state/stored_keys.h"
#include "support/temp_content.h"

using battle::CharacterPlacement;
using platform::Vec3;

namespace {

// The game's own battle scene, with a fresh data folder and the stored values a test wants; the
// two free troops are bought, as after a first visit to the armory, unless the test says not.
class BattleScene {
public:
    explicit BattleScene(std::map<std::string, int> stored = {}, std::string scene = "Green valley",
                         bool mobile = false) {
        // try_emplace leaves an entry the test has passed as it is, so a test can lock a free
        // troop by giving its key the value 0.
        stored.try_emplace(state::keys::troopUnlocked(0), 1);
        stored.try_emplace(state::keys::troopUnlocked(1), 1);
        platform::EngineConfig config;
        config.mobileLayout = mobile;
        config.dataFolder = data_.path();
        config.storeInMemory = true;
        engine_ = std::make_unique<platform::Engine>(config);
        // The values go in before loadScene and the first step, so components already find them
        // when they start.
        for (const auto& [key, value] : stored)
            engine_->store().writeInt(key, value);
        engine_->loadScene(scene);
        engine_->step(0.02f);
        // Past the opening canvas, as the player's "To the field" does.
        if (engine_->find("CanvasStart"))
            engine_->pressControl("CanvasStart/Curtain/Skip");
    }
    platform::Engine& engine() { return *engine_; }
    // The result is dereferenced unchecked, so call this while a scene with a placement controller
    // is loaded. A reference kept from it must not be used after that scene is replaced.
    CharacterPlacement& placement() { return *engine_->findFirst<CharacterPlacement>(); }
    // Frames of 0.02 s, so run(0.5) is about 25 of them. The constructor has already spent one
    // such frame.
    void run(double seconds) { engine_->run(seconds, 0.02f); }
    // Taps the cell of the 2D grid panel, as a player does.
    void tapCell(int index) {
        // pressControl is a callable that may be unset, so it is tested before the call. A failed
        // ASSERT leaves this helper but not the calling test, which goes on to its own checks.
        ASSERT_TRUE(engine_->pressControl &&
                    engine_->pressControl("Canvas/Grid panel/Cells/" + std::to_string(index)))
            << "cell " << index;
    }
    std::string coinsText() { return placement().coinsText->text; }

private:
    // Declared before the engine so that it is destroyed after it: the folder still exists while
    // the engine shuts down.
    testing_support::TempFolder data_;
    std::unique_ptr<platform::Engine> engine_;
};

}  // namespace

TEST(Placement, CoinsAreTheHealthyArmyAndAtLeast120After1Point9Seconds) {
    struct Case {
        int kingdom, losses, atStart, later;
    };
    // The start value is kingdom minus losses and may be negative. Later it is raised to 120 if
    // lower: 150 - 100 = 50 becomes 120, while 1500 - 300 = 1200 stays.
    const Case cases[] = {
        {100, 100, 0, 120}, {1500, 300, 1200, 1200}, {150, 100, 50, 120}, {100, 400, -300, 120}};
    for (const auto& c : cases) {
        BattleScene battle({{state::keys::Kingdom, c.kingdom}, {state::keys::Losses, c.losses}});
        EXPECT_EQ(battle.placement().coins, c.atStart);
        EXPECT_EQ(battle.coinsText(), std::to_string(c.atStart));
        // With the constructor's frame this is 1.82 s, still short of 1.9. The 0.2 s below bring
        // it to 2.02 s, past the limit.
        battle.run(1.8);
        EXPECT_EQ(battle.placement().coins, c.atStart) << "not before 1.9 s";
        battle.run(0.2);
        EXPECT_EQ(battle.placement().coins, c.later);
        EXPECT_EQ(battle.coinsText(), std::to_string(c.later));
    }
}

TEST(Placement, TheSceneFollowsTheStoredLevel) {
    // The stored level counts from 0 and the label from 1, so a stored 2 reads "Level 3".
    BattleScene third({{state::keys::Level, 2}}, "Stone ford");
    EXPECT_EQ(third.placement().levelInfo->text, "Level 3 - Stone ford");
    EXPECT_EQ(third.placement().gridCenter, (Vec3{16, 0, 0}));

    // Levels run from 0 to levelCount() - 1, so this stored value is the first one past the end of
    // the list.
    BattleScene finished({{state::keys::Level, third.placement().levelData->levelCount()}});
    EXPECT_TRUE(finished.engine().sceneLoadPending())
        << "the list is over: \"End screen\" is on its way";
}

TEST(Placement, GridTapsPlaceAndEraseWithRefundsAndTheStartButtonAppearsAt200) {
    BattleScene battle({{state::keys::Kingdom, 400}, {state::keys::Losses, 0}});
    auto& p = battle.placement();
    auto* start = battle.engine().find("Canvas/Start");
    EXPECT_FALSE(start->activeSelf());
    // The cost comes from the content, but the steps below need it to be from 40 to 80: five
    // troops must fit into 400 coins and leave 200 or fewer, while a single one must leave more
    // than 200.
    int cost = p.troops[0].troopCosts;  // the spearman

    battle.tapCell(0);
    EXPECT_EQ(p.coins, 400 - cost);
    ASSERT_EQ(p.placedUnits.size(), 1u);
    auto* unit = p.placedUnits[0].get();
    EXPECT_EQ(unit->name(), "Spearman(Clone)");
    Vec3 cell0 = p.placementGrid().cellCenter(0);
    EXPECT_NEAR(unit->transform().position().x, cell0.x, 1e-4);
    EXPECT_NEAR(unit->transform().position().z, cell0.z, 1e-4);
    EXPECT_FALSE(unit->getComponent<battle::Unit>()->enabled()) << "frozen until the start";
    // The angle is read back in the range from 0 to 360, so a yaw of -90 shows as 270.
    EXPECT_NEAR(unit->transform().eulerAngles().y, 270, 1e-3) << "the placement yaw of -90";
    // The cell's first child is its mark for an occupied cell: on after the placement, off again
    // after the erase.
    EXPECT_TRUE(battle.engine().find("Canvas/Grid panel/Cells/0")->child(0)->activeSelf());
    EXPECT_FALSE(start->activeSelf());

    // Tapping an occupied cell erases and refunds; the same cell twice is not placed twice.
    battle.tapCell(0);
    // A removed object goes at the next step, so the erase is checked after one frame.
    battle.engine().step(0.02f);
    EXPECT_EQ(p.coins, 400);
    EXPECT_TRUE(p.placedUnits.empty());
    EXPECT_FALSE(battle.engine().find("Canvas/Grid panel/Cells/0")->child(0)->activeSelf());

    // These five placements take the coins to the limit of 200 or below, which the single one
    // above did not, so the button appears here.
    for (int k = 0; k < 5; ++k)
        battle.tapCell(k);
    EXPECT_EQ(p.coins, 400 - 5 * cost);
    EXPECT_TRUE(start->activeSelf()) << "shown once a placement leaves 200 coins or fewer";
    battle.tapCell(4);
    battle.engine().step(0.02f);
    EXPECT_TRUE(start->activeSelf()) << "erasing does not hide it again";

    // Clear refunds every placed unit.
    p.clear();
    battle.engine().step(0.02f);
    EXPECT_EQ(p.coins, 400);
    EXPECT_TRUE(p.placedUnits.empty());
    // Counting by tag as well shows that the units have left the scene and not just the
    // placedUnits list.
    EXPECT_EQ(battle.engine().countWithTag("Knight"), 0);

    // Not enough coins: nothing happens.
    p.coins = cost - 1;
    // One coin short of the price, and on a free cell, so that the missing coin is the one reason
    // for the refusal.
    battle.tapCell(10);
    EXPECT_TRUE(p.placedUnits.empty());
}

TEST(Placement, EveryCellCentreIsItsOwnIndexOnTheScenesGrid) {
    BattleScene battle;
    auto& p = battle.placement();
    // The grid has gridSize cells along each side. Going from index to position and back must give
    // the same index, or a troop would be booked on another cell than the one it stands on.
    for (int k = 0; k < p.gridSize * p.gridSize; ++k)
        EXPECT_EQ(p.positionToGridIndex(p.gridIndexToPosition(k)), k) << k;
}

TEST(Placement, VictoryStoresTheNextLevelAndItsKeyDefeatStoresNothing) {
    {
        BattleScene battle(
            {{state::keys::Level, 2}, {state::keys::Kingdom, 5000}, {state::keys::Losses, 0}},
            "Stone ford");
        auto& p = battle.placement();
        battle.tapCell(0);
        // Long enough for the level's whole formation to arrive (one unit every 0.05 s).
        battle.run(2.5);
        p.startBattle();
        for (auto* enemy : battle.engine().findAllWithTag("Enemy"))
            battle.engine().remove(enemy);
        battle.engine().step(0.02f);  // the removals take effect
        battle.engine().step(0.02f);  // the check sees no enemy
        battle.engine().step(0.02f);  // the end panel's state follows its trigger
        EXPECT_EQ(battle.engine().store().readInt(state::keys::levelUnlocked(3), 0), 1);
        EXPECT_EQ(battle.engine().store().readInt(state::keys::Level, 0), 3);
        EXPECT_FALSE(p.battleStarted);
        EXPECT_EQ(p.endPanel->currentState(), "victory");
        battle.run(0.5);
        EXPECT_EQ(battle.engine().store().readInt(state::keys::Level, 0), 3)
            << "advanced exactly once";
    }
    {
        BattleScene battle({{state::keys::Level, 2}}, "Stone ford");
        auto& p = battle.placement();
        p.startBattle();
        battle.engine().step(0.02f);
        battle.engine().step(0.02f);
        EXPECT_EQ(p.endPanel->currentState(), "defeat");
        EXPECT_EQ(battle.engine().store().readInt(state::keys::Level, -1), 2);
        EXPECT_EQ(battle.engine().store().readInt(state::keys::levelUnlocked(3), 0), 0);
        p.reloadScene();
        battle.engine().step(0.02f);
        EXPECT_EQ(battle.engine().activeSceneName(), "Stone ford");
    }
}

TEST(Placement, TheBalanceBarDrainsBeforeTheBattleAndFollowsTheArmiesDuringIt) {
    BattleScene battle({{state::keys::Kingdom, 5000}, {state::keys::Losses, 0}});
    auto& p = battle.placement();
    float before = p.balance();
    EXPECT_GT(battle.engine().countWithTag("Enemy"), 0);
    battle.run(0.5);
    // Half a second at 0.5 a second takes off about 0.25. The 0.52 allows for one more frame, the
    // tolerance covers the rest, and the bar stops at 0.
    EXPECT_NEAR(p.balance(), std::max(0.0f, before - 0.5f * 0.52f), 0.03f)
        << "no troops: it drains at 0.5 a second";
    battle.tapCell(0);
    battle.run(2.0);  // the enemies of level 1 are all there
    float idle = p.balance();
    battle.run(0.5);
    EXPECT_FLOAT_EQ(p.balance(), idle) << "both sides there, before the start: it stays";
    p.startBattle();
    // Read right after the start as the target of the bar. With an idle value of 0.5 and a target
    // of 0.1, one second at 0.1 a second would leave the bar at 0.4.
    float status = p.BattleStatus();
    battle.engine().run(1.0, 0.02f);
    EXPECT_NEAR(p.balance(), platform::moveTowards(idle, status, 0.1f), 0.02f)
        << "towards k / (k + e) at 0.1 a second";
}

TEST(Placement, SpeedValuesSetTheClockAndMuteThePause) {
    BattleScene battle;
    auto& p = battle.placement();
    auto* audio = battle.engine().system<platform::AudioSystem>();
    struct Case {
        int value;
        float factor, volume;
    };
    // Values 1 to 4 give half the value as the factor, and 7, past the last choice, still gives 2.
    // The second 0 comes after a running speed, to show that the sound is muted again and then
    // returns.
    const Case cases[] = {{0, 0, 0},    {1, 0.5f, 1}, {0, 0, 0}, {2, 1, 1},
                          {3, 1.5f, 1}, {4, 2, 1},    {7, 2, 1}};
    for (const auto& c : cases) {
        p.speedSetting->value = c.value;
        p.setSpeed();
        EXPECT_FLOAT_EQ(battle.engine().clock().speedFactor(), c.factor) << c.value;
        EXPECT_FLOAT_EQ(audio->globalVolume(), c.volume) << c.value;
    }
}

TEST(Placement, BuyingATroopWithExactlyEnoughMoneyLeavesNothing) {
    BattleScene battle({{state::keys::Money, 250}});
    auto& p = battle.placement();
    // Stops the test if the content's price changes, because the case depends on money and price
    // being equal.
    ASSERT_EQ(p.troops[2].Gold, 250);
    p.Selected(2);
    EXPECT_TRUE(battle.engine().find("Canvas/Armory/Unlock")->activeSelf());
    EXPECT_EQ(p.UnitName->text, "Archer");
    // BuyFunc works on the troop last passed to Selected, so the order of the two calls matters.
    p.BuyFunc();
    EXPECT_EQ(battle.engine().store().readInt(state::keys::Money, -1), 0);
    EXPECT_EQ(p.troops[2].unlocked, 1);
    EXPECT_EQ(battle.engine().store().readInt(state::keys::troopUnlocked(2), 0), 1);
    EXPECT_FALSE(battle.engine().find("Canvas/Armory/Unlock")->activeSelf());

    p.Selected(3);  // 600 gold, none left
    p.BuyFunc();
    EXPECT_TRUE(battle.engine().find("Canvas/Armory/Not enough money")->activeSelf());
    EXPECT_EQ(p.troops[3].unlocked, 0);
    EXPECT_EQ(battle.engine().store().readInt(state::keys::troopUnlocked(3), 0), 0);
}

// A kingdom that has bought nothing yet: the chosen troop is locked until the armory sells it,
// on the grid panel and under the pointer alike, and the hint says where to go.
TEST(Placement, ALockedTroopIsNotPlacedUntilItIsBought) {
    // The explicit zeros replace the two unlocked troops that BattleScene would otherwise store.
    BattleScene battle({{state::keys::Kingdom, 1000},
                        {state::keys::Losses, 0},
                        {state::keys::troopUnlocked(0), 0},
                        {state::keys::troopUnlocked(1), 0}});
    auto& p = battle.placement();
    // Looks the label up at each call, so it returns the hint as it is at that moment.
    auto hint = [&] {
        return battle.engine()
            .find("Canvas/Start hint")
            ->getComponentInChildren<platform::Label>()
            ->text;
    };
    // Waits past the 1.9 s at which low coins are raised, so the budget in the hint is final. 1000
    // is above 120 and stays.
    battle.run(2.0);
    ASSERT_EQ(p.troops[static_cast<size_t>(p.selected)].unlocked, 0);
    battle.tapCell(0);
    EXPECT_TRUE(p.placedUnits.empty());
    EXPECT_EQ(p.coins, 1000);
    // Asks the placement rule itself, without a tap, and for another cell, so the refusal does not
    // depend on the grid panel's buttons.
    EXPECT_FALSE(p.canPlace(p.gridIndexToPosition(3), false));
    EXPECT_EQ(hint(), "Army budget 1000: unlock troops in the Armory first.");

    p.Selected(1);
    p.BuyFunc();  // the first two troops are free
    // Back to the locked troop while troop 1 is owned: placing depends on the chosen troop's own
    // lock, not on having bought something.
    p.Selected(0);
    battle.run(0.1);
    EXPECT_EQ(hint(),
              "Army budget 1000: choose a troop you have, or unlock this one in the Armory.")
        << "another troop is bought, not the chosen one";
    battle.tapCell(0);
    EXPECT_TRUE(p.placedUnits.empty());

    p.BuyFunc();
    ASSERT_EQ(p.troops[static_cast<size_t>(p.selected)].unlocked, 1);
    battle.tapCell(0);
    EXPECT_EQ(p.placedUnits.size(), 1u);
    EXPECT_EQ(p.coins, 1000 - p.troops[static_cast<size_t>(p.selected)].troopCosts);
    battle.run(0.1);
    EXPECT_EQ(hint().find("Armory"), std::string::npos);
}

TEST(Placement, TheCameraStandsStillWhileTheGridPanelShows) {
    BattleScene battle;
    auto* camera = battle.engine().find("Main Camera");
    Vec3 start = camera->transform().position();
    // The key stays in the held set through the following frames, so the camera is under the same
    // input before and after the panel is hidden.
    battle.engine().input().mutableState().keysHeld.insert("D");
    battle.run(0.5);
    EXPECT_EQ(camera->transform().position(), start) << "the grid panel shows at the start";
    battle.placement().grid->setBool("show", false);
    // With the clock at factor 0 the slide cannot come from game time. It is a fixed amount for
    // the frame: a movespeed of 12 would give 0.4.
    battle.engine().clock().setSpeedFactor(0);
    battle.engine().step(1.0f / 60);
    EXPECT_NEAR(platform::distance(camera->transform().position(), start),
                battle::CamController::movespeed / 30, 1e-3)
        << "paused, it slides movespeed / 30 a frame";
}

TEST(Placement, ThePhoneLayoutPlacesOnlyThroughTheGridPanel) {
    BattleScene phone({{state::keys::Kingdom, 300}, {state::keys::Losses, 0}}, "Green valley",
                      true);
    auto& p = phone.placement();
    EXPECT_TRUE(p.mobile);
    EXPECT_TRUE(p.levelData->grid);
    EXPECT_EQ(p.gridButtonText->text, "3D view");
    EXPECT_FALSE(phone.engine().find("Canvas/Left panel/Erase")->activeSelf());
    phone.run(1.0);  // the troop buttons are built
    EXPECT_FALSE(p.currentDemoCharacter.get()) << "no preview under a finger";
    EXPECT_TRUE(p.grid->getBool("show"));
    phone.tapCell(9);
    EXPECT_EQ(p.placedUnits.size(), 1u);
    // The troop panel and the grid panel show and hide together.
    p.showGrid();
    // The two animator flags have opposite senses, so both panels are hidden when one is true and
    // the other false.
    EXPECT_TRUE(p.leftPanelAnimator->getBool("hide panel"));
    EXPECT_FALSE(p.grid->getBool("show"));

    // The same scene without the phone layout, for contrast: here the preview must exist.
    BattleScene desk;
    desk.run(1.0);
    EXPECT_FALSE(desk.placement().mobile);
    ASSERT_TRUE(desk.placement().currentDemoCharacter.get())
        << "the preview follows the pointer on a desktop";
    EXPECT_EQ(desk.placement().currentDemoCharacter->name(), "demo");
    // The preview must not carry a side's tag, or searches and counts by "Knight" would take it
    // for a placed troop.
    EXPECT_EQ(desk.placement().currentDemoCharacter->tag(), "Untagged");
}

TEST(Placement, TheDesktopPointerPaintsSnappedTroopsAndRightClicksTurnLaterOnes) {
    BattleScene battle({{state::keys::Kingdom, 1000}, {state::keys::Losses, 0}});
    auto& e = battle.engine();
    auto& p = battle.placement();
    p.showGrid();  // the 3D layout: the camera and the pointer are free
    battle.run(1.0);
    // worldToScreen is a callable that may be unset, and it returns no value for a point it cannot
    // map. Both are checked before use.
    ASSERT_TRUE(e.worldToScreen);
    auto& input = e.input().mutableState();
    input.mousePresent = true;
    auto pointAt = [&](Vec3 world) {
        auto screen = e.worldToScreen(world);
        ASSERT_TRUE(screen);
        input.mousePosition = *screen;
    };
    // Slightly off a cell centre: the grid snaps it there.
    Vec3 centre = p.placementGrid().cellCenter(27);
    // The offset has to stay within cell 27, or the troop would snap to a neighbour.
    pointAt(centre + Vec3{0.4f, 0, -0.3f});
    // The button is held for one frame and let go at once, so that a later move of the pointer
    // does not paint more troops on its way.
    input.mouseHeld[0] = true;
    e.step(0.02f);
    input.mouseHeld[0] = false;
    ASSERT_EQ(p.placedUnits.size(), 1u);
    Vec3 placed = p.placedUnits[0]->transform().position();
    EXPECT_NEAR(placed.x, centre.x, 1e-3);
    EXPECT_NEAR(placed.z, centre.z, 1e-3);

    // A right click turns the preview and what comes after, not what stands.
    input.mouseDown[1] = true;
    e.step(0.02f);
    input.mouseDown[1] = false;
    EXPECT_EQ(p.rotation, -90 + p.levelData->rotationStep);
    pointAt(p.placementGrid().cellCenter(30));
    input.mouseHeld[0] = true;
    e.step(0.02f);
    input.mouseHeld[0] = false;
    // Stops here if the second troop is missing, since the lines below index it.
    ASSERT_EQ(p.placedUnits.size(), 2u);
    EXPECT_NEAR(p.placedUnits[0]->transform().eulerAngles().y, 270, 1e-2);
    // -90 plus a rotation step of 45 is -45, read back as 315. The first troop keeps its 270.
    EXPECT_NEAR(p.placedUnits[1]->transform().eulerAngles().y, 315, 1e-2);

    // Over the enemy's half (x < 0) nothing is placed.
    pointAt({-9, 0, 1});
    input.mouseHeld[0] = true;
    e.step(0.02f);
    input.mouseHeld[0] = false;
    EXPECT_EQ(p.placedUnits.size(), 2u);
}

TEST(Placement, TroopButtonsShowCostsTheOutlineMovesAndTheStatsFollowTheSelection) {
    BattleScene battle({{state::keys::troopUnlocked(0), 1}, {state::keys::troopUnlocked(1), 1}});
    // The troop buttons are built during the first second, so the panel is looked at after it.
    battle.run(1.0);
    auto& p = battle.placement();
    auto* panel = battle.engine().find("Canvas/Left panel/Troops");
    ASSERT_EQ(panel->childCount(), static_cast<int>(p.troops.size()));
    // The buttons are named after their troop's index, so an index is enough to find one.
    auto outlined = [&](int i) {
        return panel->findChild(std::to_string(i))->getComponent<platform::Outline>()->enabled();
    };
    EXPECT_TRUE(panel->findChild("0")->getComponent<battle::CharacterSelector>());
    EXPECT_FALSE(panel->findChild("2")->getComponent<battle::CharacterSelector>())
        << "locked: no selector";
    EXPECT_EQ(panel->findChild("3")->findChild("Cost")->getComponent<platform::Label>()->text,
              "130");
    EXPECT_TRUE(outlined(1)) << "the outline starts on troop 1 while troop 0 is selected";
    EXPECT_FALSE(outlined(0));
    EXPECT_EQ(p.selected, 0);
    EXPECT_EQ(p.statsName->text, "Spearman");

    ASSERT_TRUE(battle.engine().pressControl("Canvas/Left panel/Troops/1"));
    EXPECT_EQ(p.selected, 1);
    EXPECT_TRUE(outlined(1));
    EXPECT_EQ(p.statsName->text, "Footman");
    EXPECT_EQ(p.statsDamage->text, "12");
    EXPECT_EQ(p.statsHealth->text, "140");
    EXPECT_EQ(p.statsRange->text, "1.6");
    EXPECT_EQ(p.statsSpeed->text, "3.6");
    battle.engine().pressControl("Canvas/Left panel/Troops/0");
    EXPECT_TRUE(outlined(0));
    EXPECT_FALSE(outlined(1));

    // The tabs swap the stats and map panels, each press once.
    EXPECT_FALSE(battle.engine().find("Canvas/Left panel/Stats")->activeSelf());
    // Asking twice for the same tab must leave it open. A plain toggle would be back at the map
    // after the second call.
    p.switchPanelContent(true);
    p.switchPanelContent(true);
    EXPECT_TRUE(battle.engine().find("Canvas/Left panel/Stats")->activeSelf());
    EXPECT_FALSE(battle.engine().find("Canvas/Left panel/Map")->activeSelf());
}

TEST(Placement, TheCameraPitchIsClampedAndItsYawIsNot) {
    BattleScene battle;
    auto* camera = battle.engine().find("Main Camera")->getComponent<battle::CamController>();
    // The yaw expected below is 10 times the sensitivity with no further factor, which supposes a
    // timescale of 1.
    camera->timescale = 1;
    // Both inputs are far beyond the limit. The second must reach the opposite end from the
    // clamped pitch, which shows that the excess of the first was not kept.
    camera->rotateCamera(0, 1000);
    EXPECT_FLOAT_EQ(camera->rotationX, battle::CamController::clampAngle);
    camera->rotateCamera(0, -5000);
    EXPECT_FLOAT_EQ(camera->rotationX, -battle::CamController::clampAngle);
    float yaw = camera->rotationY;
    camera->rotateCamera(10, 0);
    EXPECT_FLOAT_EQ(camera->rotationY, yaw + 10 * battle::CamController::mouseSensitivity);
}

TEST(Placement, EnemiesSpawnedAfterTheStartFightAtOnce) {
    BattleScene battle(
        {{state::keys::Level, 12}, {state::keys::Kingdom, 500}, {state::keys::Losses, 0}},
        "Stone ford");
    auto& p = battle.placement();
    // Eight troops keep the player's side alive through the 3 s below. Without any, the battle
    // would end in defeat before the late enemies came.
    for (int cell = 0; cell < 8; ++cell)
        battle.tapCell(cell);
    p.startBattle();  // while the formation is still coming
    int early = battle.engine().countWithTag("Enemy");
    battle.run(3.0);
    ASSERT_TRUE(p.battleStarted);
    auto enemies = battle.engine().findAllWithTag("Enemy");
    // Proves that some enemies did arrive after the start. Otherwise the loop below would check
    // just those that startBattle had already found.
    EXPECT_GT(static_cast<int>(enemies.size()), early);
    for (auto* enemy : enemies)
        EXPECT_TRUE(enemy->getComponent<battle::Unit>()->enabled()) << enemy->name();
}

TEST(Placement, TheCameraJoystickSlidesTheCameraOverTheGround) {
    BattleScene phone({}, "Green valley", true);
    auto* camera = phone.engine().find("Main Camera");
    Vec3 start = camera->transform().position();
    auto& input = phone.engine().input().mutableState();
    // A finger on the stick where it is drawn, pushed fully to the right.
    const platform::ScreenRect& stick = phone.engine()
                                            .find("MobileCanvas/Joystick")
                                            ->getComponent<platform::RectTransform>()
                                            ->screenRect();
    // An empty rectangle would mean that the layout has not run, and the touch below would then
    // miss the stick.
    ASSERT_GT(stick.width, 0);
    platform::Touch touch;
    touch.fingerId = 3;
    // The middle of the right edge: full deflection to the right and none up or down.
    touch.position = {stick.x + stick.width, stick.y + stick.height / 2};
    touch.phase = platform::TouchPhase::Began;
    input.touches = {touch};
    phone.engine().step(0.1f);
    // The finger rests where it is, and the stick must go on driving the camera without a new
    // movement.
    input.touches[0].phase = platform::TouchPhase::Stationary;
    phone.engine().step(0.1f);
    Vec3 moved = camera->transform().position() - start;
    EXPECT_NEAR(moved.y, 0, 1e-4) << "it keeps its height";
    // The camera looks along -X, so its right is +Z.
    EXPECT_NEAR(moved.z, 2 * 0.1f * 12, 0.05f);
    // The finger is reported as ended for one frame before it leaves the list, so the stick sees
    // the release. The resting position is taken after that.
    input.touches[0].phase = platform::TouchPhase::Ended;
    phone.engine().step(0.1f);
    input.touches.clear();
    Vec3 after = camera->transform().position();
    phone.engine().step(0.1f);
    EXPECT_EQ(camera->transform().position(), after) << "let go, it stops";
}
